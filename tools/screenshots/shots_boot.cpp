// Shots of the boot screen and its fault list.

#include "shotregistry.h"

#include "Util/result/errorcodeinterface.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/bootwidget.h"
#include "Widget/tq310.h"
#include "main/startup.h"

#include <QLabel>
#include <QSlider>

// Drawn without being shown: a shown boot screen starts the boot sequence.
TQ_SHOT(boot_screen)
{
    BootWidget boot;
    boot.progressSlider()->setMaximum(225);
    boot.progressSlider()->setValue(90);
    auto* picture = new QLabel(host);
    picture->setPixmap(boot.grab());
    picture->resize(800, 1280);
    return picture;
}

TQ_SHOT(boot_fault_list)
{
    const QMap<QString, QString> texts = ErrorCodeInterface::bootCheckTexts();
    auto* dlg = new OKInformationDialog(host);
    QString message;
    for (const QString& code : {QStringLiteral("E001.1"), QStringLiteral("E001.5")})
        message += code + QLatin1Char(':') + texts.value(code) + QLatin1Char('\n');
    dlg->setInfo(message);
    return dlg;
}

// Told before the first window after a factory reset that left paths.
TQ_SHOT(boot_unfinished_reset)
{
    return unfinishedResetBox(3, false, host);
}

// The same after a reset whose old records a reader kept in the database.
TQ_SHOT(boot_unfinished_reset_records)
{
    return unfinishedResetBox(0, true, host);
}

// Told before the first window while the start script can no longer finish
// an install.
TQ_SHOT(boot_unfinished_install)
{
    return unfinishedInstallBox(host);
}
