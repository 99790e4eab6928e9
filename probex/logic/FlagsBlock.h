#pragma once

class ReportWriter;
class TDriver;

// The register's flag word and its sensors, as both status pages show them after a
// status request. A register with a fiscal storage (capFN) has no electronic journal,
// so its journal lines are left out.
void addFlagsBlock(ReportWriter& report, TDriver& driver, bool capFN);
