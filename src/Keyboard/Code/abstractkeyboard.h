#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace Tessel {

// The base of the kit keyboards: turns a key into a synthesised key press
// and release for the bound line edit (or, never bound, the focus widget).
// After a delivered key the next one within 100 ms is dropped: a touch
// debounce.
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
    // Above 0 while the guard after a delivered key runs.
    int keyCounter() const { return m_keyCounter; }

    // Sends one key as onKeyPressed does; true when it reached a receiver,
    // false when the guard dropped it or there was nobody to type into.
    bool deliverKey(int key, const QString& value);
    // The 100 ms after a delivered key are still running.
    bool keyGuardActive() const { return m_guardTimer.isActive(); }

public slots:
    void onKeyPressed(int key, QString value);
    void onTimeout();
    virtual void update(const QString& text);

signals:
    void keyPressed(int key, QString value);

protected:
    void hideEvent(QHideEvent* event) override;
    // Drops what was typed but not yet committed (a pinyin, a syllable).
    virtual void dropPendingInput() {}

private:
    int m_keyCounter = 0;
    QPointer<QLineEdit> m_targetLineEdit;
    // The field the pending input was typed for; kept while unbound.
    QPointer<QLineEdit> m_inputField;
    bool m_useTargetLineEdit = false;
    // One timer per keyboard: stopping it with the keyboard (hidden or
    // destroyed) leaves no pending guard behind.
    QTimer m_guardTimer;
};

} // namespace Tessel
