#pragma once

#include "Widget/Dialog/basedialog.h"
#include "Widget/Dialog/doctordialogform.h"

#include <QStringList>

// Changes a doctor. Filled through slotDoctorInformation (name, kind key
// "laboratory" or another), it emits the doctor (name, shown kind) on OK
// only when something really changed.
class EditDoctorDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit EditDoctorDialog(QWidget* parent = nullptr);
    ~EditDoctorDialog() override;

    void initFace();
    bool compareTwoIsSame(const QStringList& given, const QStringList& edited);
    const DoctorDialogForm& form() const { return m_ui; }

signals:
    void sigDoctorInformation(QStringList doctor);

public slots:
    void slotDoctorInformation(QStringList doctor);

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
    QStringList m_given;
    QStringList m_edited;
};
