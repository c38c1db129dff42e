#include "Util/Font/AppFont.h"

#include "Util/Language/multilanguage.h"
#include "log/Log.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>

namespace {

// The UI language codes whose script needs its own font.
enum : int { kChn = 0, kTh = 8, kRu = 9, kCht = 11, kAr = 12 };

// Statements to "main" also go to standard output, logger or not.
void report(const QString& text)
{
    LOG_INFO("main", text);
}

} // namespace

AppFont* AppFont::getInstance()
{
    static AppFont instance;
    return &instance;
}

AppFont::AppFont()
{
    m_cnFont = getFont(QStringLiteral(":/font/SourceHanSansCN-Regular.ttf"));
    m_chtFont = getFont(QStringLiteral(":/font/SourceHanSansTC-Regular.otf"));
    m_enFont = getFont(QStringLiteral(":/font/Roboto-Regular.ttf"));
    m_thFont = getFont(QStringLiteral(":/font/LeelawUI.ttf"));
    m_ruFont = getFont(QStringLiteral(":/font/LeelawUI.ttf"));
    m_arFont = getFont(QStringLiteral(":/font/ARIAL.ttf"));
}

QFont AppFont::getFont(QString path)
{
    // A file that backs two fonts is registered once; the second request
    // reuses the family of the first.
    static QHash<QString, QString> families;
    QFont font;
    const auto known = families.constFind(path);
    if (known != families.constEnd()) {
        font.setFamily(*known);
        return font;
    }
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty()) {
        report(QStringLiteral("Can not open font ") + path);
        return font;
    }
    families.insert(path, names.first());
    font.setFamily(names.first());
    report(QStringLiteral("family") + names.first());
    return font;
}

QFont AppFont::fontForLanguage(int languageCode) const
{
    switch (languageCode) {
    case kChn: return m_cnFont;
    case kCht: return m_chtFont;
    case kTh: return m_thFont;
    case kRu: return m_ruFont;
    case kAr: return m_arFont;
    default: return m_enFont;
    }
}

void AppFont::init()
{
    QApplication::setFont(fontForLanguage(MultiLanguage::getInstance()->m_curLan));
}
