/*
 * Edits an existing doctor on the shared form. The caller passes the current values to
 * slotDoctorInformation, OK compares them with the fields, and the result goes out through
 * sigDoctorInformation before the dialog hides. Hiding clears the name, so the values have to be
 * supplied again for the next edit.
 */
#include "Widget/Dialog/editdoctordialog.h"

#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "log/Log.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

EditDoctorDialog::EditDoctorDialog(QWidget* parent) : DoctorDialog(parent, QStringLiteral("EditDoctorDialog"), true)
{
    retranslateUi();
    finishSetup();
}

EditDoctorDialog::~EditDoctorDialog() = default;

void EditDoctorDialog::retranslateUi()
{
    m_ui.title->setText(tr("编辑"));
    m_ui.nameCaption->setText(tr("医师名称"));
    m_ui.warning->setText(tr("请输入医师名称"));
    m_ui.kindCaption->setText(tr("医师类型"));
    // The order is fixed: slotDoctorInformation selects index 0 for "laboratory" and 1 for other
    // keys.
    m_ui.kind->setItemText(0, tr("检验医师"));
    m_ui.kind->setItemText(1, tr("主治医师"));
    m_ui.cancel->setText(tr("取消"));
    m_ui.ok->setText(tr("确定"));
    setWindowTitle(QStringLiteral("Dialog"));
}

void EditDoctorDialog::slotDoctorInformation(QStringList doctor)
{
    // A list without both name and kind is ignored, leaving the fields and m_given as they were.
    if (doctor.size() < 2)
        return;
    m_ui.name->setText(doctor.at(0));
    m_ui.kind->setCurrentIndex(doctor.at(1) == QLatin1String("laboratory") ? 0 : 1);
    m_given = doctor;
}

bool EditDoctorDialog::compareTwoIsSame(const QStringList& given, const QStringList& edited)
{
    LOG_INFO("main", QStringLiteral("EditDoctorDialog::compareTwoIsSame"));
    if (given.size() != edited.size()) {
        LOG_INFO("main", QStringLiteral("169 EditDoctorDialog::compareTwoIsSame false"));
        return false;
    }
    if (given.value(0) != edited.value(0)) {
        LOG_INFO("main", QStringLiteral("182 EditDoctorDialog::compareTwoIsSame false"));
        return false;
    }
    // The two kinds are written differently, a key in given and the shown caption in edited, so
    // they are matched in pairs. With untranslated texts, "laboratory" and "检验医师" count as the
    // same kind.
    const QString g = given.value(1);
    const QString e = edited.value(1);
    if ((g.contains(QCoreApplication::translate("QObject", "attending")) && e.contains(QCoreApplication::translate("QObject", "主治医师"))) ||
        (g.contains(QCoreApplication::translate("QObject", "laboratory")) && e.contains(QCoreApplication::translate("QObject", "检验医师")))) {
        LOG_INFO("main", QStringLiteral("186 EditDoctorDialog::compareTwoIsSame true"));
        return true;
    }
    LOG_INFO("main", QStringLiteral("189 EditDoctorDialog::compareTwoIsSame false"));
    return false;
}

void EditDoctorDialog::on_pushButton_OK_clicked()
{
    if (m_ui.name->text().isEmpty()) {
        // The dialog stays open, and typing a name hides the warning again.
        m_ui.warning->show();
        return;
    }
    m_edited = QStringList{m_ui.name->text(), m_ui.kind->currentText()};
    if (!compareTwoIsSame(m_given, m_edited)) {
        LOG_INFO("main", QStringLiteral("157 flag== false"));
        emit sigDoctorInformation(m_edited);
    }
    hide();
}
