#pragma once

#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;
class IconButton;
class WarningLabel;

// The form shared by the two doctor dialogs; the edit dialog places a few
// labels a little differently.
struct DoctorDialogForm
{
    QFrame* keyboardPanel = nullptr;
    QScrollArea* keyboardScrollArea = nullptr;
    QWidget* keyboardScrollContent = nullptr;
    QWidget* widget = nullptr;
    QLabel* title = nullptr;
    WarningLabel* nameCaption = nullptr;
    QLineEdit* name = nullptr;
    QLabel* warning = nullptr;
    QLabel* kindCaption = nullptr;
    QComboBox* kind = nullptr;
    IconButton* cancel = nullptr;
    IconButton* ok = nullptr;

    void setupUi(QWidget* dialog, bool editLayout);
    // OK and Back with their pictures, the warning hidden.
    void initFace();
};
