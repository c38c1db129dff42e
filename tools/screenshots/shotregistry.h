#pragma once

// The screenshots the tool renders. Each source file shots_<area>.cpp of
// this folder registers its own shots with TQ_SHOT, so areas add theirs
// without touching anyone else's file:
//
//     TQ_SHOT(ok_message_box)
//     {
//         auto* dlg = new OKInformationDialog(host);
//         dlg->setInfo("...");
//         return dlg;
//     }
//
// `host` is an 800 x 1280 white window standing for the main window; the
// returned widget is shown and written to "<name>.png" at its own size.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace shots {

using MakeShot = std::function<QWidget*(QWidget* host)>;

struct Shot
{
    QString name;
    MakeShot make;
};

QList<Shot>& registry();
bool add(const char* name, MakeShot make);

} // namespace shots

#define TQ_SHOT(name)                                                              \
    static QWidget* tqShot_##name(QWidget* host);                                  \
    static const bool tqShotAdded_##name = shots::add(#name, &tqShot_##name);      \
    static QWidget* tqShot_##name(QWidget* host)
