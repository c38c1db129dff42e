#pragma once

#include "Widget/Dialog/basedialog.h"
#include "Widget/Dialog/doctordialogform.h"

#include <QStringList>

// What the new and the edit doctor dialog share: the form with its keyboard
// area, the name warning, Back, and the doctor (name, shown kind) they emit.
// Each dialog sets its own texts and decides what OK does.
class DoctorDialog : public BaseDialog
{
    Q_OBJECT

public:
    virtual void initFace();
    const DoctorDialogForm& form() const { return m_ui; }

signals:
    void sigDoctorInformation(QStringList doctor);

protected:
    DoctorDialog(QWidget* parent, const QString& objectName, bool editLayout);
    // Once the texts are set: slots by name, keyboard area, face, combo style.
    void finishSetup();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    DoctorDialogForm m_ui;

private slots:
    void on_pushButton_cancel_clicked();
    void on_lineEdit_doctorName_textChanged(const QString& text);
};
