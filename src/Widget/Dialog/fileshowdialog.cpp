/*
 * Lets the user walk the folders of a stick and pick a PNG picture. Showing the dialog asks for
 * the stick's path, lists it with the ls tool and turns the names into radio buttons. Toggling a
 * folder moves m_currentPath and queues a new list; toggling a picture just leaves it checked for
 * selectedFile. A button's object name carries the entry's path, which styling, navigation and the
 * result all read. Both listing and navigation compare resolved paths with the stick's root before
 * going on.
 */
#include "Widget/Dialog/fileshowdialog.h"

#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

// Builds the style of one entry; the icon's resource path replaces %1 as the radio indicator's
// image.
QString entrySheet(const char* icon)
{
    return QStringLiteral("QRadioButton{background:#F5F5F5;padding-left:32px;font-size:24px;font-weight:400;"
                          "color:#4D4D4D;border:none;outline:0px;}"
                          "QRadioButton:pressed{background:#FAECEB;}QRadioButton:checked{background:#FAECEB;}"
                          "QRadioButton::indicator{width:40px;height:32px;image:url(%1);}")
        .arg(QLatin1String(icon));
}

} // namespace

FileShowDialog::FileShowDialog(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("FileShowDialog"));
    resize(800, 1280);
    setWindowTitle(QStringLiteral("Dialog"));
    setStyleSheet(QStringLiteral("background-color: rgba(0,0, 0,60)"));

    QFrame* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    // Centred on the screen: 120 + 560 + 120 = 800 and 170 + 940 + 170 = 1280.
    frame->setGeometry(120, 170, 560, 940);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("background: #FFFFFF;\nborder-radius: 20px;"));

    m_title = new QLabel(frame);
    m_title->setObjectName(QStringLiteral("label"));
    m_title->setGeometry(42, 30, 471, 41);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    m_title->setText(tr("选择文件"));

    m_list = new QListWidget(frame);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setGeometry(32, 158, 496, 640);
    m_list->setFrameShape(QFrame::StyledPanel);
    m_list->setStyleSheet(QStringLiteral("background: #F5F5F5;\nborder-radius: 10px;"));

    const QString buttonSheet =
        QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;");
    m_cancel = new IconButton(frame);
    m_cancel->setObjectName(QStringLiteral("pushButton_Cancel"));
    m_cancel->setGeometry(32, 835, 230, 64);
    m_cancel->setStyleSheet(buttonSheet);
    m_ok = new IconButton(frame);
    m_ok->setObjectName(QStringLiteral("pushButton_OK"));
    m_ok->setGeometry(298, 835, 230, 64);
    m_ok->setStyleSheet(buttonSheet);

    // The buttons already carry their names here, which is what ties them to the two on_pushButton
    // slots.
    QMetaObject::connectSlotsByName(this);

    m_cancel->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_cancel_normal.png"),
                            QStringLiteral(":/Icon/Common/Button/pushButton_cancel_click.png"),
                            QStringLiteral(":/Icon/Common/Button/pushButton_cancel_grey.png"),
                            QCoreApplication::translate("QObject", "取消"));
    m_ok->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                        QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                        QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                        QCoreApplication::translate("QObject", "确定"));
}

FileShowDialog::~FileShowDialog() = default;

bool FileShowDialog::isPicture(const QString& name)
{
    // Accepts the suffix in all lower or all upper case; a name such as "a.Png" is not a picture
    // here.
    return name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".PNG"));
}

void FileShowDialog::showEvent(QShowEvent* event)
{
    // Clears the answer of the previous use, and the stick is read again because it may have been
    // changed meanwhile.
    m_flag = false;
    readUdiskFiles();
    BaseDialog::showEvent(event);
}

void FileShowDialog::hideEvent(QHideEvent* event)
{
    BaseDialog::hideEvent(event);
}

void FileShowDialog::readUdiskFiles()
{
    m_udiskPath = TQFileInterface::getUdiskPath(2000);
    // Must be set before showFiles, which builds the entries' paths from it. With an empty stick
    // path listDirFiles returns nothing and the list stays empty.
    m_currentPath = m_udiskPath;
    showFiles(listDirFiles(m_udiskPath));
}

QStringList FileShowDialog::listDirFiles(QString path)
{
    // Only absolute paths: a name from the stick never becomes an option.
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    const ToolRun ls = runTool(QStringLiteral("ls"), {path}, 1000);
    if (!ls.started)
        return {};
    QByteArray out = ls.output;
    // Keeps the output up to the first zero byte, if there is one.
    const int nul = out.indexOf('\0');
    if (nul >= 0)
        out.truncate(nul);
    // Takes one name per line; skipping empty parts drops the piece after the last newline.
    const QStringList names = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& n : names)
        LOG_INFO("main", QStringLiteral(" fileName : %1").arg(n));
    return names;
}

bool FileShowDialog::isDir(QString path)
{
    if (!QFileInfo::exists(path))
        return false;
    // Given a file, ls prints back just the path it was asked for; given a folder, it prints the
    // names inside. An empty listing therefore counts as a folder.
    const QStringList listing = listDirFiles(path);
    return !(listing.size() == 1 && listing.first() == path);
}

void FileShowDialog::showFiles(QStringList names)
{
    // Emptied together with the widget: clearing the list deletes its items and entry buttons, and
    // these pointers would otherwise outlive them.
    m_buttons.clear();
    m_items.clear();
    m_list->clear();
    for (const QString& name : names) {
        const QString path = entryPath(name);
        // A link on the stick may lead anywhere; only what stays on it is offered.
        if (path != QLatin1String("..") && !staysOnStick(path)) {
            LOG_INFO("main", QStringLiteral(" Not on the stick continue %1").arg(name));
            continue;
        }
        // Names shorter than five characters, ".." among them, skip both checks below. "a.png",
        // with five, is the shortest picture name that has a stem.
        if (name.size() >= 5 && !isPicture(name)) {
            // A dot fourth from the end marks a file with a three-letter suffix, such as
            // "notes.txt", which is dropped without running ls for it.
            if (name.at(name.size() - 4) == QLatin1Char('.')) {
                LOG_INFO("main", QStringLiteral(" continue %1right 4 %2").arg(name, name.right(4)));
                continue;
            }
            if (!isDir(m_currentPath + QLatin1Char('/') + name)) {
                LOG_INFO("main", QStringLiteral(" Not a directory continue %1").arg(name));
                continue;
            }
        }
        QListWidgetItem* item = new QListWidgetItem();
        LOG_INFO("main", QStringLiteral("FileShowDialog::showFiles file = %1").arg(name));
        QRadioButton* button = new QRadioButton(m_list);
        // Shows "photo" for "photo.png". The suffix survives in the object name, so later checks
        // must use that and not the text.
        button->setText(isPicture(name) ? name.left(name.size() - 4) : name);
        button->setObjectName(path);
        m_buttons << button;
        m_items << item;
        connect(button, &QRadioButton::toggled, this, &FileShowDialog::onRadioToggled);
        setRadioBtnStyle(button);
        button->show();
        item->setSizeHint(QSize(450, 80));
        m_list->addItem(item);
        // The item has to be in the list before a widget can be attached to it. The list then owns
        // the button and moves it to its viewport, where the radio buttons exclude one another.
        m_list->setItemWidget(item, button);
    }
}

QString FileShowDialog::entryPath(const QString& name) const
{
    if (name == QLatin1String(".."))
        return name;
    // Avoids a double slash when the folder already ends in one, as the root "/" does.
    if (m_currentPath.endsWith(QLatin1Char('/')))
        return m_currentPath + name;
    return m_currentPath + QLatin1Char('/') + name;
}

bool FileShowDialog::staysOnStick(const QString& path) const
{
    // Resolves links and ".." parts on both sides. The result is empty for a path that does not
    // exist, which is refused below.
    const QString stick = QFileInfo(m_udiskPath).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    if (stick.isEmpty() || real.isEmpty())
        return false;
    // The added slash keeps neighbours apart: with the stick at "/mnt/usb", "/mnt/usb/a" passes
    // but "/mnt/usb1" does not.
    return real == stick || real.startsWith(stick + QLatin1Char('/'));
}

void FileShowDialog::setRadioBtnStyle(QRadioButton* button)
{
    // Chosen by object name, since a picture's visible text has lost its suffix.
    if (isPicture(button->objectName()))
        setRadioBtnPngStyle(button);
    else
        setRadioBtnDirStyle(button);
}

void FileShowDialog::setRadioBtnPngStyle(QRadioButton* button)
{
    button->setFixedHeight(80);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(entrySheet(":/Icon/Common/File/pngIcon.png"));
}

void FileShowDialog::setRadioBtnDirStyle(QRadioButton* button)
{
    button->setFixedHeight(80);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(entrySheet(":/Icon/Common/File/fileIcon.png"));
}

QString FileShowDialog::changeToCurrentPath(QString name)
{
    // Other names are already full paths taken from a button's object name.
    if (name != QLatin1String(".."))
        return name;
    QString path = m_currentPath;
    // Trailing slashes go first, or the cut would remove nothing but the slash: "/mnt/usb/a/"
    // becomes "/mnt/usb/a" and then "/mnt/usb". A path like "/mnt" has its slash at 0 and gives
    // "/".
    while (path.endsWith(QLatin1Char('/')) && path.size() > 1)
        path.chop(1);
    const int cut = path.lastIndexOf(QLatin1Char('/'));
    path = cut > 0 ? path.left(cut) : QStringLiteral("/");
    return path;
}

void FileShowDialog::onRadioToggled(bool checked)
{
    // Choosing another entry also unchecks the previous one, which sends its own toggled signal;
    // that one is ignored.
    if (!checked)
        return;
    QObject* from = sender();
    if (!from)
        return;
    const QString name = from->objectName();
    LOG_INFO("main", QStringLiteral("radioBtnName %1").arg(name));
    LOG_INFO("main", QStringLiteral("before m_currentPath %1").arg(m_currentPath));
    if (isPicture(name))
        return;
    const QString next = changeToCurrentPath(name);
    // Checked again on entering, so going up cannot leave the stick's root. On refusal
    // m_currentPath and the list stay unchanged.
    if (!staysOnStick(next)) {
        LOG_INFO("main", QStringLiteral("not on the stick %1").arg(next));
        return;
    }
    m_currentPath = next;
    QStringList names = listDirFiles(m_currentPath);
    // The way up is offered below the root, judged by path length: "/mnt/usb/a" has 10 characters
    // against 8 for "/mnt/usb".
    if (m_udiskPath.size() < m_currentPath.size())
        names.prepend(QStringLiteral(".."));
    // The sender is one of the entries about to go: rebuild once it returns.
    QMetaObject::invokeMethod(this, [this, names] { showFiles(names); }, Qt::QueuedConnection);
    LOG_INFO("main", QStringLiteral("after m_currentPath %1").arg(m_currentPath));
}

QString FileShowDialog::selectedFile() const
{
    // Gives the full path of the checked picture, or an empty string if a folder or nothing is
    // checked. Hiding leaves the buttons in place, so it still works after OK.
    for (QRadioButton* b : m_buttons)
        if (b->isChecked() && isPicture(b->objectName()))
            return b->objectName();
    return QString();
}

void FileShowDialog::on_pushButton_OK_clicked()
{
    // Records that OK was pressed, not that a picture was chosen; selectedFile can still be empty.
    m_flag = true;
    hide();
}

void FileShowDialog::on_pushButton_Cancel_clicked()
{
    m_flag = false;
    hide();
}
