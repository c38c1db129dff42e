/*
 * Holds the behaviour common to the doctor dialogs. The constructor builds the form, then the
 * subclass sets its texts and calls finishSetup. Showing resets OK and the warning, while hiding
 * empties the name.
 */
#include "Widget/Dialog/doctordialog.h"

#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QLabel>
#include <QLineEdit>

DoctorDialog::DoctorDialog(QWidget* parent, const QString& objectName, bool editLayout) : BaseDialog(parent)
{
    setObjectName(objectName);
    m_ui.setupUi(this, editLayout);
}

void DoctorDialog::finishSetup()
{
    QMetaObject::connectSlotsByName(this);
    InitKeyboardScrollArea(m_ui.keyboardScrollArea);
    // Virtual, but during construction it reaches no override below the class being constructed.
    initFace();
    initKbEvent();
    initComboBoxStyle();
}

void DoctorDialog::initFace()
{
    m_ui.initFace();
}

void DoctorDialog::on_pushButton_cancel_clicked()
{
    hide();
}

void DoctorDialog::on_lineEdit_doctorName_textChanged(const QString& text)
{
    if (!text.isEmpty())
        m_ui.warning->hide();
}

void DoctorDialog::showEvent(QShowEvent* event)
{
    m_ui.ok->setEnabled(true);
    m_ui.warning->hide();
    BaseDialog::showEvent(event);
}

void DoctorDialog::hideEvent(QHideEvent* event)
{
    m_ui.name->clear();
    BaseDialog::hideEvent(event);
}
