#pragma once

#include "Widget/Dialog/basedialog.h"

class CircularProgessBar;
class QFrame;
class QLabel;

// The common body of the export and import progress overlays: a white
// panel with a title, the progress ring and a hint under it, laid over the
// whole screen. Steps fill the ring up to 99 %; only the end shows 100 %.
class FileProgressDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit FileProgressDialog(QWidget* parent, const char* objectName);

    CircularProgessBar* ring() const { return m_ring; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* hintLabel() const { return m_hint; }
    int barRange() const { return m_allBarRange; }

    // The percentage a step stands for: step x 99 / range, kept within
    // 0..99 (a thread may send one step more than it announced); 0 for a
    // range of 0.
    static float stepPercent(int index, int range);

protected:
    // The ring's arc at value - 1, its text the value rounded half up.
    void showPercent(float value, const char* logText);

    QFrame* m_frame = nullptr;
    CircularProgessBar* m_ring = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_hint = nullptr;
    int m_allBarRange = 0;
};
