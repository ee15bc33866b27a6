// Repeated properties taken out of an XMP packet, with Qt's XML stream reader and writer.
#include "xmprepair.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>

namespace {

const QString rdfNamespace = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
const QString xmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

using PropertyName = std::pair<QString, QString>;

PropertyName nameOf(QStringView namespaceUri, QStringView name)
{
    return { namespaceUri.toString(), name.toString() };
}

bool isRdf(const QXmlStreamReader& reader, QStringView name)
{
    return reader.namespaceUri() == rdfNamespace && reader.name() == name;
}

// An attribute of a description that is a property, not RDF's or XML's own.
bool isPropertyAttribute(const QXmlStreamAttribute& attribute)
{
    return !attribute.namespaceUri().isEmpty() && attribute.namespaceUri() != rdfNamespace
        && attribute.namespaceUri() != xmlNamespace;
}

// Walks the packet's descriptions: each top-level property, as an attribute of its description or
// an element within it, is offered to the visitor, which says whether it is kept. Calls the
// copier with every token kept. False when the packet is not well-formed.
class PropertyWalk {
public:
    std::function<bool(const PropertyName&)> keeps;
    std::function<void(QXmlStreamReader&, const QXmlStreamAttributes&)> copyDescription;
    std::function<void(QXmlStreamReader&)> copy;

    bool walk(const QByteArray& xml)
    {
        QXmlStreamReader reader(xml);
        int depth = 0;
        int rdfDepth = -1;
        // Descriptions of the packet, not those that describe a structure within a property.
        QList<int> descriptionDepths;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const bool isProperty = !descriptionDepths.isEmpty() && descriptionDepths.last() == depth;
                if (isProperty && !keeps(nameOf(reader.namespaceUri(), reader.name()))) {
                    reader.skipCurrentElement();
                    continue;
                }
                ++depth;
                if (isRdf(reader, u"RDF"))
                    rdfDepth = depth;
                if (isRdf(reader, u"Description") && depth == rdfDepth + 1) {
                    descriptionDepths.append(depth);
                    QXmlStreamAttributes kept;
                    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                        if (!isPropertyAttribute(attribute)
                            || keeps(nameOf(attribute.namespaceUri(), attribute.name())))
                            kept.append(attribute);
                    }
                    copyDescription(reader, kept);
                    continue;
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (!descriptionDepths.isEmpty() && descriptionDepths.last() == depth)
                    descriptionDepths.removeLast();
                --depth;
            }
            copy(reader);
        }
        return !reader.hasError();
    }
};

} // namespace

std::string xmpPacketWithoutRepeats(const std::string& packet)
{
    const QByteArray xml = QByteArray::fromStdString(packet);
    QHash<PropertyName, int> counts;
    PropertyWalk counting;
    counting.keeps = [&counts](const PropertyName& name) {
        ++counts[name];
        return true;
    };
    counting.copyDescription = [](QXmlStreamReader&, const QXmlStreamAttributes&) {};
    counting.copy = [](QXmlStreamReader&) {};
    if (!counting.walk(xml))
        return std::string();
    if (std::all_of(counts.cbegin(), counts.cend(), [](int count) { return count == 1; }))
        return std::string();

    QByteArray repaired;
    QXmlStreamWriter writer(&repaired);
    PropertyWalk copying;
    copying.keeps = [&counts](const PropertyName& name) { return --counts[name] == 0; };
    copying.copyDescription = [&writer](QXmlStreamReader& reader, const QXmlStreamAttributes& kept) {
        writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
        for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
            writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
        writer.writeAttributes(kept);
    };
    copying.copy = [&writer](QXmlStreamReader& reader) { writer.writeCurrentToken(reader); };
    if (!copying.walk(xml))
        return std::string();
    return repaired.toStdString();
}
