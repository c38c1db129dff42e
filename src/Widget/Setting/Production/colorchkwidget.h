#pragma once

#include <QWidget>

// The screen colour test: a full-screen window showing red, green and blue
// in turn, one tap each; the third tap hides it.
class ColorChkWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ColorChkWidget(QWidget* parent = nullptr);

    int taps() const { return m_taps; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_taps = 0;
};
