#pragma once

#include <QFont>
#include <QString>

// The fonts of the user interface, one per script, registered once from the
// resources. init() sets the application font for the UI language in force;
// it is the only place that changes the application font.
//
// GUI thread only.
class AppFont
{
public:
    static AppFont* getInstance();

    // Registers one font file and returns a default font of its first
    // family; a file that cannot be registered gives a font with no family.
    QFont getFont(QString path);

    QFont cnFont() const { return m_cnFont; }
    QFont chtFont() const { return m_chtFont; }
    QFont enFont() const { return m_enFont; }
    QFont thFont() const { return m_thFont; }
    QFont ruFont() const { return m_ruFont; }
    QFont arFont() const { return m_arFont; }

    // The font of a UI language code (LanguageType).
    QFont fontForLanguage(int languageCode) const;

    // Sets the application font from MultiLanguage's current language.
    void init();

    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    AppFont();

    QFont m_cnFont;
    QFont m_chtFont;
    QFont m_enFont;
    QFont m_thFont;
    QFont m_ruFont;
    QFont m_arFont;
};
