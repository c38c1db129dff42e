#pragma once

#include "Widget/Dialog/doctordialog.h"

#include <QStringList>

// Changes a doctor. Filled through slotDoctorInformation (name, kind key
// "laboratory" or another), it emits the doctor (name, shown kind) on OK
// only when something really changed.
class EditDoctorDialog : public DoctorDialog
{
    Q_OBJECT

public:
    explicit EditDoctorDialog(QWidget* parent = nullptr);
    ~EditDoctorDialog() override;

    bool compareTwoIsSame(const QStringList& given, const QStringList& edited);

public slots:
    void slotDoctorInformation(QStringList doctor);

private slots:
    void on_pushButton_OK_clicked();

private:
    void retranslateUi();

    QStringList m_given;
    QStringList m_edited;
};
