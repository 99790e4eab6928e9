#pragma once

#include <QJsonArray>

class StateChange;
class StateStore;

// Reports with clearing kept for printing later (PrintZReportInBuffer), each as its text.
namespace report_buffer {

constexpr int Capacity = 8;

QJsonArray reports(const StateStore& store);
// An empty list removes the buffer.
void save(StateChange& change, const QJsonArray& reports);

}  // namespace report_buffer
