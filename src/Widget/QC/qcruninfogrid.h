#pragma once

#include <QList>
#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

// The three rows of the QC run the heating and add-material pages show
// (items, QC lot, card lot), with their layout for the UI direction.
class QCRunInfoGrid
{
public:
    // Builds the grid on a container placed at x, y with the given size.
    void setup(QWidget* page, int x, int y, int width, int height);
    void setCaptions(const QString& items, const QString& qcLot, const QString& cardLot);
    // The values from the QC run record.
    void fill();
    // Captions to the reading side, values left-to-right; with fitCaptions
    // the caption column takes the widest caption (200 px at least).
    void applyDirection(bool fitCaptions);

    QLabel* label_qualityControlProject = nullptr;
    QLabel* label_qualityControlLotNumber = nullptr;
    QLabel* label_qualityControlCardLotNumber = nullptr;
    QList<QLabel*> captions;

private:
    QWidget* m_box = nullptr;
    QGridLayout* m_grid = nullptr;
};
