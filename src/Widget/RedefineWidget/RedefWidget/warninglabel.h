#pragma once

#include <QLabel>
#include <QString>

class QHBoxLayout;
class QVBoxLayout;

// The caption of an input field with a small red "*" after it, which pages
// show or hide. The caption given through QLabel::setText is moved into the
// inner caption label when the label paints.
class WarningLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WarningLabel(QWidget* parent = nullptr);

    void showWarning(bool visible);
    void setLimitText(QString text);
    QString limitText() const { return m_limitText; }
    void refreshLayout();
    void updateMarkerLayout();
    void updateWarningMarkerMetrics();

    QLabel* textLabel() const { return m_text; }
    QLabel* markerLabel() const { return m_warning; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QHBoxLayout* m_hLayout = nullptr;
    QVBoxLayout* m_vLayout = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_filler = nullptr;
    QString m_limitText;
};
