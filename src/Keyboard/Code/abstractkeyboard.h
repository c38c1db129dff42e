#pragma once

#include "Keyboard/Code/keyguard.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace Tessel {

// The base of the kit keyboards: turns a key into a synthesised key press
// and release for the bound line edit (or, never bound, the focus widget).
// Keys pass a touch debounce of the keyboard's own (KeyGuard).
class AbstractKeyboard : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractKeyboard(QWidget* parent = nullptr);
    ~AbstractKeyboard() override;

    // Binding, written by the dispatcher. Once bound the keyboard types only
    // into its target; unbinding leaves it bound to nothing. Input still
    // pending survives an unbinding and a binding to the same field again,
    // and is dropped by a binding to another field.
    void setTargetLineEdit(QLineEdit* edit);
    void clearTargetLineEdit();
    QLineEdit* targetLineEdit() const { return m_targetLineEdit; }
    bool usesTargetLineEdit() const { return m_useTargetLineEdit; }
    // 1 while the next key would be dropped.
    int keyCounter() const { return m_keyGuard.count(); }

    // Sends one key as onKeyPressed does; true when it reached a receiver,
    // false when the guard dropped it or there was nobody to type into.
    bool deliverKey(int key, const QString& value);
    // A delivered key's 100 ms are still running.
    bool keyGuardActive() const { return m_keyGuard.running(); }

public slots:
    void onKeyPressed(int key, QString value);
    virtual void update(const QString& text);

signals:
    void keyPressed(int key, QString value);

protected:
    void hideEvent(QHideEvent* event) override;
    // Drops what was typed but not yet committed (a pinyin, a syllable).
    virtual void dropPendingInput() {}

private:
    QPointer<QLineEdit> m_targetLineEdit;
    // The field the pending input was typed for; kept while unbound.
    QPointer<QLineEdit> m_inputField;
    bool m_useTargetLineEdit = false;
    // Each kit keyboard has its own; all its keys share it.
    KeyGuard m_keyGuard;
};

} // namespace Tessel
