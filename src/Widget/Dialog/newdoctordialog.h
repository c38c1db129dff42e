#pragma once

#include "Widget/Dialog/basedialog.h"
#include "Widget/Dialog/doctordialogform.h"

#include <QStringList>

// Adds a doctor: a name and one of two kinds. OK with a name emits the
// doctor (name, shown kind) and closes.
class NewDoctorDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit NewDoctorDialog(QWidget* parent = nullptr);
    ~NewDoctorDialog() override;

    void initFace();
    const DoctorDialogForm& form() const { return m_ui; }

signals:
    void sigDoctorInformation(QStringList doctor);

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_cancel_clicked();
    void on_lineEdit_doctorName_textChanged(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void retranslateUi();

    DoctorDialogForm m_ui;
};
