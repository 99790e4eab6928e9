#pragma once

#include "OfdMessage.h"
#include "Tlv.h"

#include <QJsonObject>
#include <QStringList>

#include <vector>

// What the test OFD says of a document it received, as one JSON object: the storage, the
// document's type and number, its format version, the application protocol's version, every
// record by the catalogue's name and type (structures as arrays of their members) and the
// document's problems.
QJsonObject documentJson(const ofd_message::Message& message);

// How the document falls short of the rows of its type and format version (tag 1209) and of
// the tag catalogue, one Russian text per fault; empty when it is sound.
QStringList documentProblems(int documentType, const std::vector<fiscal::TlvRecord>& records);
