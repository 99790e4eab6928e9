#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace Enrolla {

// The OFD settings a user keeps to fill the OFD page again: texts as typed, the ports
// included, so that a template gives back exactly what was entered.
struct OFDTemplate {
  QString OFDServer;
  QString OFDPort;
  QString OFDName;
  QString OFDUrl;
  QString INNOFD;
  QString TaxOfficeURL;
  QString ServerKM;
  QString PortKM;
  QString SenderEmail;
  bool operator==(const OFDTemplate&) const = default;
};

// An XML document with the root element OFDParams and one element per field, in the
// order above; a field without its element is empty. Reading refuses what is no XML
// (with the parser's message and position), another root, a field holding elements, and
// a value longer than any field takes; it throws FeroxError.
OFDTemplate ParseOFDTemplate(QByteArrayView xml);
QByteArray OFDTemplateXml(const OFDTemplate& fields);

OFDTemplate LoadOFDTemplate(const QString& fileName);
// Written atomically.
void SaveOFDTemplate(const OFDTemplate& fields, const QString& fileName);

// The user's folder of templates, created when missing.
QString OFDTemplateFolder();
// The "*.xml" files of the folder, in its order, with the operator the program
// recommends first (the last such file when there are several).
QStringList OFDTemplateFiles(const QString& folder);

}  // namespace Enrolla
