/*
 * Puts stored report records into the current UI language and tells whether given rows are still
 * in the database. The inUiLanguage() overloads change a record in place: known Chinese source
 * texts go through uiText() to Qt's translators, and error results are rebuilt by errorText().
 * stillStored() works apart from these, on row ids and the language they belong to.
 */
#include "shotdata.h"

#include "Database/QCReport.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/multilanguage.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace shots {

namespace {

// A panel's short name as the card check gives it; other texts unchanged.
QString panelName(const QString& stored)
{
    // Only an exact match is translated; any other text, such as one already in another language,
    // passes through.
    for (const char* group : {"凝血一项", "凝血二项", "凝血四项"})
        if (stored == QString::fromUtf8(group))
            return uiText("QObject", group);
    return stored;
}

// "aPTT/PT 凝血二项": the items, a space and the short name.
QString qcProject(const QString& stored)
{
    // The last space is taken, so the items may contain spaces themselves. In "aPTT/PT 凝血二项" it is
    // at 7: the first 8 characters stay and the rest is translated.
    const int space = stored.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return panelName(stored);
    return stored.left(space + 1) + panelName(stored.mid(space + 1));
}

} // namespace

QString uiText(const char* context, const char* source)
{
    // Without a matching translation Qt returns the source text, so the Chinese wording remains.
    return QCoreApplication::translate(context, source);
}

QString errorText(const char* code)
{
    struct Message
    {
        const char* code;
        const char* text;
    };
    // The messages of the test error page.
    static const Message messages[] = {
        {"E006", "样本量不足"},
        {"E014", "样本已凝固或HCT值超出范围"},
        {"E015", "仪器测试过程中检测卡被拔出"},
    };
    for (const Message& m : messages)
        if (qstrcmp(m.code, code) == 0)
            return QString::fromLatin1(code) + QLatin1Char(':') + uiText("QObject", m.text);
    // A code outside the table is returned alone, without a colon.
    return QString::fromLatin1(code);
}

void inUiLanguage(TestReport& r)
{
    if (r.testCardType == 2) {
        r.itemName = QStringLiteral("BloodType");
        r.itemShortName = uiText("CardInfoCheckWidget", "血型检测");
        if (r.testResult == QLatin1String("DEA 1.1+"))
            r.testResult = uiText("QObject", "DEA1.1+型");
    } else {
        r.itemShortName = panelName(r.itemShortName);
    }
    if (!r.sampleType.isEmpty())
        r.sampleType = uiText("QObject", "抗凝全血");
    // Comes last, so an error replaces whatever result the card branch above has set.
    if (r.isError)
        r.testResult = errorText("E006");
}

void inUiLanguage(QCReport& r)
{
    r.qualityControlDetectProject = qcProject(r.qualityControlDetectProject);
    r.qualityControlDetectProjectShortName = panelName(r.qualityControlDetectProjectShortName);
    // A colon marks an error message of the form errorText() builds; other results stay as stored.
    if (r.detectResult.contains(QLatin1Char(':')))
        r.detectResult = errorText("E006");
}

} // namespace shots

// True only if the list is not empty, the language is the current one and each id has exactly one
// row. A failed query counts as not stored.
bool shots::stillStored(const QList<long>& ids, int language, const char* table)
{
    if (ids.isEmpty() || language != MultiLanguage::getInstance()->m_curLan)
        return false;
    for (long id : ids) {
        QSqlQuery q(qx::QxSqlDatabase::getDatabase());
        // A placeholder cannot stand for a table name, so that goes into the SQL text, while the
        // id is bound.
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(QLatin1String(table)));
        q.addBindValue(qlonglong(id));
        if (!q.exec() || !q.next() || q.value(0).toInt() != 1)
            return false;
    }
    return true;
}
