#pragma once

#include "Widget/Dialog/doctordialog.h"

// Adds a doctor: a name and one of two kinds. OK with a name emits the
// doctor (name, shown kind) and closes.
class NewDoctorDialog : public DoctorDialog
{
    Q_OBJECT

public:
    explicit NewDoctorDialog(QWidget* parent = nullptr);
    ~NewDoctorDialog() override;

    void initFace() override;

private slots:
    void on_pushButton_OK_clicked();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void retranslateUi();
};
