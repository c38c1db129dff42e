/*
 * Reads a translation source in one forward pass: the latest context name and source text are held
 * in two locals, and each translation element joins them with its own text into one message.
 */
#include "TsFile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace tqtest {

bool readTsFile(const QString& path, QList<TsMessage>* messages, QString* error)
{
    messages->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QXmlStreamReader xml(&f);
    QString context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Taken before readElementText, which moves the reader on to the end tag, where the
            // attributes can no longer be read.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            messages->append({context, source, xml.readElementText(QXmlStreamReader::IncludeChildElements), type});
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1: %2").arg(path, xml.errorString());
        return false;
    }
    return true;
}

} // namespace tqtest
