// Shots of the regional configuration page (as stored, and showing an
// imported configuration), its language grid, the import's end message, two
// of its fault messages and the clinic information page.

#include "shotregistry.h"

#include "Config/AreaConfig.h"
#include "Widget/Dialog/basedialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Setting/areaconfigwidget.h"
#include "Widget/Setting/hospitalinformationwidget.h"
#include "Widget/Setting/selectlanwidget.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstring>

namespace {

template <class Page>
Page* page(QWidget* host)
{
    auto* p = new Page(host);
    p->setGeometry(0, 0, 800, 1064);
    return p;
}

void putText(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    std::strncpy(field, text, size);
}

// A customer edition abroad with two switches off and four languages.
AreaConfig importedRecord()
{
    AreaConfig c;
    std::memset(&c, 0, sizeof c);
    putText(c.configType, sizeof c.configType, "001-6000-01");
    c.serverType = 1;
    c.timeSync = c.plexaEn = c.lisEn = c.cloudBussEnable = c.otaEnable = c.uploadResult = 1;
    putText(c.languages, sizeof c.languages, "EN;DE;FRFR;AR");
    c.editionTag = kVarnelEditionTag;
    c.editionFlag = 1;
    return c;
}

} // namespace

// As the settings file of a new instrument holds it: every switch and
// every language on.
TQ_SHOT(area_config_page)
{
    return page<AreaConfigWidget>(host);
}

// After the show, which reads the settings file.
TQ_SHOT(area_config_page_imported)
{
    auto* p = page<AreaConfigWidget>(host);
    QTimer::singleShot(0, p, [p] { p->showConfig(importedRecord()); });
    return p;
}

TQ_SHOT(area_config_imported_message)
{
    auto* dlg = new OKInformationDialog(host);
    dlg->setInfo(QCoreApplication::translate("QObject", "配置文件导入成功,仪器将自动重启"));
    dlg->setIconType(BaseDialog::OkType);
    dlg->setBtnVisible(false);
    return dlg;
}

namespace {

// An import refused: the reading fault, and the longest of the faults.
QWidget* importFault(QWidget* host, const char* text)
{
    auto* dlg = new OKInformationDialog(host);
    dlg->setInfo(QCoreApplication::translate("AreaConfig", text));
    dlg->setIconType(BaseDialog::WarningType);
    return dlg;
}

} // namespace

TQ_SHOT(area_config_read_failed_message)
{
    return importFault(host, "读取配置文件失败");
}

TQ_SHOT(area_config_unsavable_message)
{
    return importFault(host, "区域配置包含无法保存的字符");
}

// Enabled, as an owner may leave it, with three languages ticked, at its
// width on the regional configuration page.
TQ_SHOT(language_grid)
{
    auto* w = new SelectLanWidget(host);
    w->resize(611, 200);
    w->setSelectLans({QStringLiteral("CHN"), QStringLiteral("EN"), QStringLiteral("FRCA")});
    return w;
}

TQ_SHOT(hospital_info_page)
{
    return page<HospitalInformationWidget>(host);
}
