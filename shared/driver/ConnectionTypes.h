#pragma once

// Connection types of the control (property ConnectionType).
namespace connection {
constexpr int Serial = 0;
constexpr int Tcp = 6;
// The virtual register inside this process: the default on a fresh machine.
constexpr int Embedded = 100;
}  // namespace connection
