#pragma once

#include "Util/Language/languagetype.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

// The UI language service: installs one of the thirteen translations, fixes
// the date and time formats, has the application font set and sets the
// application-wide layout direction (right-to-left for Arabic only). It also
// owns the table of selectable time zones and sets the system time zone.
//
// The public fields are read directly by the pages, in the GUI thread.
class MultiLanguage
{
public:
    static MultiLanguage* getInstance();

    // -1: take "CurLan" of the settings (default CHN).
    void init(int lan);
    void switchLanguage(int lan);
    void installLanguage(const QString& path);
    // Stored only; takes effect at the next switchLanguage (normally a restart).
    // True when stored; on false the stored language is as it was.
    [[nodiscard]] bool setCurLan(int lan);
    QStringList getSelectLanguages() const;

    bool isChnLanguage() const { return m_curLan == CHN; }
    bool isEnLanguage() const { return m_curLan == EN; }
    bool isTraditionalChnLanguage() const { return m_curLan == CHT; }

    void initZoneMap();
    QStringList getAllTimeZone();
    QString getTimeZoneId(const QString& desc);
    QString getTimeZoneDesc(const QString& id);
    // The zone ids of the table in insertion order (label order, west to east).
    static QStringList zoneIds();

    // Reads the target of the system's zone link; false when there is none.
    bool getTimeZoneToLinux(QString& text);
    // Links the system zone to a zone of the table (empty: the configured
    // one). The new link replaces the old one in one step, so a failure
    // leaves the previous zone in place.
    bool setTimeZoneToLinux(QString id);
    // Summer time in force now, in the zone file the system's zone link names.
    bool isDstEn();
    // The zone's own name of its summer time at a moment ("EDT", "BST",
    // "CEST", ...), from the same zone file as isDstEn(); empty when summer
    // time is not in force or there is no zone file.
    QString dstAbbreviationAt(const QDateTime& when);

    int m_curLan = NONE_LAN;
    // The default language's forms until a language is switched in, so a
    // clock or a date field is never blank.
    QString m_dateFormat = QStringLiteral("yyyy/MM/dd");
    QString m_timeFormat = QStringLiteral("hh:mm:ss");

    MultiLanguage(const MultiLanguage&) = delete;
    MultiLanguage& operator=(const MultiLanguage&) = delete;

private:
    MultiLanguage();
    void buildZoneMap();
    // The compiled zone file the system's zone link names; empty when there
    // is none.
    QByteArray zoneFile();

    QMap<QString, QString> m_zoneMap;
    QMutex m_zoneMutex;
};
