#pragma once

#include <QList>
#include <QPushButton>
#include <QString>
#include <QVariant>

namespace Tessel {

// A key of the kit keyboards: one button carrying several faces (say "q",
// "Q" and "1") that the keyboard switches all at once on a case or page
// change. A press emits the key code and text of the current face.
class KeyButton : public QPushButton
{
    Q_OBJECT

public:
    enum Type
    {
        Auto = 0,
        LowerCase = 1,
        UpperCase = 2,
        SpecialChar = 3,
    };

    struct Mode
    {
        Mode(int key, QString value, QVariant display, Type type);

        int key;
        QString value;
        QVariant display;
        Type type;
    };

    KeyButton(QList<Mode> modes, QWidget* parent);

    Mode mode() const;
    static Type find(const QString& text);
    Mode find(Type type) const;
    Mode findNext() const;

    void switching();
    void switchCapsLock();
    void switchSpecialChar();
    void setDisplayContent(const QVariant& content);
    void onReponse(const QObject* receiver, const QString& member);

signals:
    void pressed(int key, QString value);

private slots:
    void onPressed();

private:
    Mode m_preMode;
    Mode m_mode;
    QList<Mode> m_modes;
};

} // namespace Tessel
