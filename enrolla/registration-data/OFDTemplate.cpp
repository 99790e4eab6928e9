/*
 * Reads and writes OFD connection templates as XML files with an OFDParams root and one child
 * element per field. Parsing refuses oversized files, other roots, nested elements and overlong
 * values, reporting the line and position. Fields maps each element name to its OFDTemplate member
 * for both reading and writing. The listing helpers find template files in the user's generic data
 * folder.
 */
#include "OFDTemplate.h"

#include "FeroxError.h"
#include "TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Enrolla {
namespace {

constexpr qsizetype MaxTemplateSize = 64 * 1024;
// The longest text any of the fields takes (the place of settlements).
constexpr qsizetype MaxValueLength = 256;

const QString RootElement = QStringLiteral("OFDParams");

struct TemplateField {
  const char16_t* element;
  QString OFDTemplate::*member;
};

// The order here is the order the elements are written in; reading accepts them in any order.
const TemplateField Fields[] = {
    {u"OFDServer", &OFDTemplate::OFDServer},     {u"OFDPort", &OFDTemplate::OFDPort},
    {u"OFDName", &OFDTemplate::OFDName},         {u"OFDUrl", &OFDTemplate::OFDUrl},
    {u"INNOFD", &OFDTemplate::INNOFD},           {u"TaxOfficeURL", &OFDTemplate::TaxOfficeURL},
    {u"ServerKM", &OFDTemplate::ServerKM},       {u"PortKM", &OFDTemplate::PortKM},
    {u"SenderEmail", &OFDTemplate::SenderEmail},
};

const TemplateField* fieldNamed(QStringView element) {
  for (const TemplateField& field : Fields)
    if (element == field.element) return &field;
  return nullptr;
}

[[noreturn]] void refuse(const QXmlStreamReader& xml, const QString& what) {
  throw FeroxError(QStringLiteral("Шаблон ОФД не прочитан (строка %1, позиция %2): %3")
                       .arg(xml.lineNumber())
                       .arg(xml.columnNumber())
                       .arg(what));
}

// A child element inside a field raises an error through ErrorOnUnexpectedElement; an unknown
// element's text is still read and checked for length, then dropped.
void readField(QXmlStreamReader& xml, OFDTemplate& fields) {
  const QString element = xml.name().toString();
  const QString value = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
  if (xml.hasError()) refuse(xml, xml.errorString());
  if (value.size() > MaxValueLength)
    refuse(xml,
           QStringLiteral("значение \"%1\" длиннее %2 символов").arg(element).arg(MaxValueLength));
  // Elements this program does not know are left for the program that wrote them.
  if (const TemplateField* field = fieldNamed(element)) fields.*field->member = value;
}

}  // namespace

// The size is checked before parsing, and LoadOFDTemplate reads one byte over the limit so an
// oversized file shows up here. After the root's children, the rest of the input is read through
// so that malformed content after the root still raises.
OFDTemplate ParseOFDTemplate(QByteArrayView bytes) {
  QXmlStreamReader xml(bytes.toByteArray());
  if (bytes.size() > MaxTemplateSize) refuse(xml, QStringLiteral("файл слишком велик"));
  if (!xml.readNextStartElement())
    refuse(xml, xml.hasError() ? xml.errorString() : QStringLiteral("нет элементов"));
  if (xml.name() != RootElement)
    refuse(xml, QStringLiteral("корневой элемент \"%1\" вместо \"%2\"")
                    .arg(xml.name().toString(), RootElement));
  OFDTemplate fields;
  while (xml.readNextStartElement()) readField(xml, fields);
  if (xml.hasError()) refuse(xml, xml.errorString());
  while (!xml.atEnd()) xml.readNext();
  if (xml.hasError()) refuse(xml, xml.errorString());
  return fields;
}

// Every field is written, empty ones included, with indentation.
QByteArray OFDTemplateXml(const OFDTemplate& fields) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument(QStringLiteral("1.0"));
  xml.writeStartElement(RootElement);
  for (const TemplateField& field : Fields)
    xml.writeTextElement(QString::fromUtf16(field.element), fields.*field.member);
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

OFDTemplate LoadOFDTemplate(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw FeroxError(
        QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(fileName, file.errorString()));
  return ParseOFDTemplate(file.read(MaxTemplateSize + 1));
}

void SaveOFDTemplate(const OFDTemplate& fields, const QString& fileName) {
  saveBytes(fileName, OFDTemplateXml(fields));
}

// The folder is created on first use, so callers can list or save into it at once.
QString OFDTemplateFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/TestFerox/Enrolla/Templates");
  QDir().mkpath(folder);
  return folder;
}

// The last file whose name contains the searched text is moved to the front.
QStringList OFDTemplateFiles(const QString& folder) {
  QStringList files;
  const QStringList names = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files);
  for (const QString& name : names) files << QDir(folder).filePath(name);
  const auto recommended = std::find_if(files.rbegin(), files.rend(), [](const QString& file) {
    return QFileInfo(file).fileName().contains(u"ЯРУС (ОФД-Я)");
  });
  // Example: for [a, b, c] with b matching, the reverse iterator sits at b and its distance to
  // rend is 2; minus 1 gives index 1, and move(1, 0) gives [b, a, c].
  if (recommended != files.rend()) files.move(int(std::distance(recommended, files.rend()) - 1), 0);
  return files;
}

}  // namespace Enrolla
