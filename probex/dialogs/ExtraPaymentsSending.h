#pragma once

class ExtraPaymentsDialog;

// Writes the sums the dialog holds to the driver properties of their numbers, from its
// first sum to its last (Summ5 … Summ16, say): the part of a receipt's close the dialog
// stands for. The values are those confirmed last, not the texts being typed.
void sendExtraPayments(const ExtraPaymentsDialog& payments);
