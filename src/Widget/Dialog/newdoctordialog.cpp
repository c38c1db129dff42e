/*
 * Completes the doctor form inherited from DoctorDialog for adding an entry: it sets the texts,
 * checks the name on OK and emits the result.
 */
#include "Widget/Dialog/newdoctordialog.h"

#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

NewDoctorDialog::NewDoctorDialog(QWidget* parent) : DoctorDialog(parent, QStringLiteral("NewDoctorDialog"), false)
{
    retranslateUi();
    finishSetup();
}

NewDoctorDialog::~NewDoctorDialog() = default;

void NewDoctorDialog::retranslateUi()
{
    m_ui.title->setText(tr("新增"));
    m_ui.nameCaption->setText(tr("医师名称"));
    m_ui.warning->setText(tr("请输入医师名称"));
    m_ui.kindCaption->setText(tr("医师类型"));
    // setItemText ignores an index that does not exist, so the base must have added both items
    // already.
    m_ui.kind->setItemText(0, tr("检验医师"));
    m_ui.kind->setItemText(1, tr("主治医师"));
    m_ui.cancel->setText(tr("取消"));
    m_ui.ok->setText(tr("确定"));
    setWindowTitle(QStringLiteral("Dialog"));
}

void NewDoctorDialog::initFace()
{
    DoctorDialog::initFace();
    // Clicking a button then leaves the keyboard focus where it was.
    m_ui.ok->setFocusPolicy(Qt::NoFocus);
    m_ui.cancel->setFocusPolicy(Qt::NoFocus);
}

void NewDoctorDialog::on_pushButton_OK_clicked()
{
    if (m_ui.name->text().isEmpty()) {
        m_ui.warning->show();
        return;
    }
    // The kind goes out as its translated text, not as an index.
    emit sigDoctorInformation({m_ui.name->text(), m_ui.kind->currentText()});
    hide();
}

void NewDoctorDialog::hideEvent(QHideEvent* event)
{
    DoctorDialog::hideEvent(event);
    // Done after the base handling, so OK is disabled when the dialog has closed.
    m_ui.ok->setEnabled(false);
}
