#pragma once

#include <QBrush>
#include <QColor>
#include <QConicalGradient>
#include <QFont>
#include <QPen>
#include <QString>
#include <QVector>
#include <QWidget>

// The ring-shaped progress display: an arc growing clockwise from twelve
// o'clock between two filled circles, optionally over a dashed track, with
// optional end-point dots and a centre text (one line, or a large value over
// a small caption when the text has a line break).
class CircularProgessBar : public QWidget
{
    Q_OBJECT

public:
    explicit CircularProgessBar(QWidget* parent = nullptr);

    void setCircleRatio(const double& penWidthRatio, const double& outerRatio, const double& innerRatio);
    void setCirclePen(const QPen& outer, const QPen& inner);
    void setCircleBrush(const QBrush& outer, const QBrush& inner);
    void setArcPenBrush(const QBrush& brush);
    void setArcPenDashPattern(const QVector<qreal>& pattern, const bool& drawTrack, const QBrush& trackBrush);
    void setArcPenGradient(const QConicalGradient& gradient, const bool& use);
    void setEndPointCircle(const bool& on);
    void setTextProperty(const QColor& color, const QFont& font);
    void setText(const QString& text);
    void setCountdownTextStyle(int firstSize, int secondSize, const QColor& color);
    void setProgressValue(const double& percent);

    double progressValue() const { return m_value; }
    QString text() const { return m_text; }
    QPen arcPen() const { return m_arcPen; }

    // The span of the progress arc in 1/16 degree for a percentage: one full
    // clockwise turn (-5760) at 100, truncated towards zero.
    static int arcSpan(double percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
    double m_centerX = 0;
    double m_centerY = 0;
    double m_radius = 0;
    double m_penWidthRatio = 1.0;
    double m_outerRatio = 0.8;
    double m_innerRatio = 0.6;
    QPen m_outerPen;
    QPen m_innerPen;
    QBrush m_outerBrush;
    QBrush m_innerBrush;
    QString m_text;
    QColor m_textColor;
    QFont m_textFont;
    QPen m_arcPen;
    bool m_drawTrack = false;
    QBrush m_trackBrush;
    bool m_useGradient = false;
    QConicalGradient m_gradient;
    double m_pi = 3.1415926535;
    bool m_endPoints = false;
    QFont m_firstFont;
    QFont m_secondFont;
    QPen m_firstPen;
    QPen m_secondPen;
    int m_firstSize = 28;
    int m_secondSize = 18;
    QColor m_countdownColor = QColor(0x4D, 0x4D, 0x4D);
    bool m_countdownStyle = false;
};
