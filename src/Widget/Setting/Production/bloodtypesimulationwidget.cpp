/*
 * Finds image pairs on a USB stick, has a worker run the blood-type algorithm over them and writes
 * the results to a CSV file on the same stick. A press on start refreshes udiskPath, scans the
 * BloodType folder into taskList and hands it to simThread; the Progress signal adds a line for a
 * result, and Finished saves the CSV, prints the totals and frees the start button. isRunning
 * stays true from start until that last step, also while a stop is pending. runStamp ties the
 * names of a run's output folder and CSV together.
 */
#include "Widget/Setting/Production/bloodtypesimulationwidget.h"

#include "Analyse/BloodType/bloodtypesimulationthread.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/file/TQFileInterface.h"
#include "Util/file/csvcell.h"
#include "log/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>

#include <dirent.h>
#include <sys/stat.h>

namespace {

const char* const kStampForm = "yyyyMMddhhmmss";
const char* const kRule = "========================================";

QString buttonStyle(const char* colour, const char* hover, const char* pressed)
{
    return QStringLiteral("QPushButton {\n  background-color: %1;\n  color: white;\n  font-size: 24px;\n"
                          "  font-weight: bold;\n  border: 2px solid %1;\n  border-radius: 10px;\n}\n"
                          "QPushButton:hover {\n  background-color: %2;\n}\n"
                          "QPushButton:pressed {\n  background-color: %3;\n}\n"
                          "QPushButton:disabled {\n  background-color: #CCCCCC;\n  color: #999999;\n"
                          "  border-color: #CCCCCC;\n}")
        .arg(QLatin1String(colour), QLatin1String(hover), QLatin1String(pressed));
}

// A regular file, not a link to one.
bool plainFile(const QString& path)
{
    // isFile follows links and is true for a link to a file, which is why isSymLink is asked as
    // well.
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool isUtf8(const QByteArray& bytes)
{
    // Two counts are needed: invalidChars catches bytes that cannot be UTF-8, remainingChars a
    // sequence cut off at the end, such as the first two bytes of a three-byte character.
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// The sub-folders (not links) of folder whose names are not UTF-8, as shown
// (undecodable bytes replaced). Qt's own listing leaves them out.
QStringList foldersNotUtf8(const QString& folder)
{
    QStringList out;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return out;
    // The names "." and ".." are plain ASCII and so drop out at the isUtf8 test, which also spares
    // ordinary entries the lstat call. lstat looks at the entry itself, so a link to a folder does
    // not count as a folder.
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        struct stat st;
        if (isUtf8(name) || ::lstat((path + '/' + name).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        out << QString::fromUtf8(name);
    }
    ::closedir(dir);
    out.sort();
    return out;
}

// Depth first, each folder before its sub-folders (by name); links are
// never followed, so a stick cannot lead the walk elsewhere or round. The
// BloodType folder itself is the task ".", a name no sub-folder can have.
// Hidden folders and names that are not UTF-8 are passed over, each noted
// in skipped.
void collect(const QString& folder, const QString& relative, QList<BloodTypeSimulationData>& tasks,
             QStringList& skipped)
{
    const QString compare = folder + QStringLiteral("/compare.png");
    const QString finish = folder + QStringLiteral("/finish.png");
    // Both images are needed for a task, but the walk goes on into the sub-folders either way, so
    // a folder and one inside it can both be tasks.
    if (plainFile(compare) && plainFile(finish)) {
        BloodTypeSimulationData task;
        task.taskId = relative.isEmpty() ? QStringLiteral(".") : relative;
        task.comparePath = compare;
        task.finishPath = finish;
        task.valid = true;
        tasks.append(task);
    }
    // Ids and notes are paths relative to the BloodType folder: sub-folder 20240115143025 of day1
    // becomes day1/20240115143025, while at the top the prefix is empty and no slash is added.
    const QString prefix = relative.isEmpty() ? QString() : relative + QLatin1Char('/');
    for (const QString& sub : foldersNotUtf8(folder))
        skipped << prefix + sub + QString::fromUtf8(" - 目录名不是有效的UTF-8");
    // Hidden folders are listed too, so that the loop can note them as skipped instead of dropping
    // them without a word.
    const QStringList subs =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QString& sub : subs) {
        const QString path = folder + QLatin1Char('/') + sub;
        // Listed in a one-byte locale; noted above.
        if (!isUtf8(QFile::encodeName(sub)))
            continue;
        if (sub.startsWith(QLatin1Char('.'))) {
            skipped << prefix + sub + QString::fromUtf8(" - 隐藏目录");
            continue;
        }
        if (QFileInfo(path).isSymLink())
            continue;
        collect(path, prefix + sub, tasks, skipped);
    }
}

} // namespace

void Ui_BloodTypeSimulationWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("BloodTypeSimulationWidget"));
    page->resize(800, 931);
    // Laid out for the tab area below the menu's tab bar: the five lines of
    // instructions in full and the buttons above the area's bottom edge.

    label_title = new QLabel(page);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setGeometry(QRect(20, 20, 760, 40));
    label_title->setAlignment(Qt::AlignCenter);
    label_title->setStyleSheet(QStringLiteral("font-size: 28px;\nfont-weight: bold;\ncolor: #4D4D4D;"));

    label_instructions = new QLabel(page);
    label_instructions->setObjectName(QStringLiteral("label_instructions"));
    label_instructions->setGeometry(QRect(20, 70, 760, 130));
    label_instructions->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    label_instructions->setWordWrap(true);
    label_instructions->setStyleSheet(QStringLiteral("font-size: 14px;\ncolor: #666666;\nbackground-color: #F0F8FF;\n"
                                                     "border: 1px solid #B0D4F1;\nborder-radius: 5px;\npadding: 6px;"));

    label_udisk_path = new QLabel(page);
    label_udisk_path->setObjectName(QStringLiteral("label_udisk_path"));
    label_udisk_path->setGeometry(QRect(20, 210, 760, 30));
    label_udisk_path->setStyleSheet(QStringLiteral("font-size: 18px;\ncolor: #666666;"));

    progressBar_simulation = new QProgressBar(page);
    progressBar_simulation->setObjectName(QStringLiteral("progressBar_simulation"));
    progressBar_simulation->setGeometry(QRect(20, 250, 760, 40));
    progressBar_simulation->setFormat(QStringLiteral("%p%"));
    progressBar_simulation->setStyleSheet(
        QStringLiteral("QProgressBar {\n  border: 2px solid #CCCCCC;\n  border-radius: 5px;\n  text-align: center;\n"
                       "  font-size: 18px;\n  font-weight: bold;\n}\n"
                       "QProgressBar::chunk {\n  background-color: #729FCF;\n  border-radius: 3px;\n}"));

    label_status = new QLabel(page);
    label_status->setObjectName(QStringLiteral("label_status"));
    label_status->setGeometry(QRect(20, 300, 760, 30));
    label_status->setAlignment(Qt::AlignCenter);
    label_status->setStyleSheet(QStringLiteral("font-size: 18px;\ncolor: #4D4D4D;"));

    textEdit_result = new QTextEdit(page);
    textEdit_result->setObjectName(QStringLiteral("textEdit_result"));
    textEdit_result->setGeometry(QRect(20, 340, 760, 390));
    textEdit_result->setReadOnly(true);
    textEdit_result->setStyleSheet(QStringLiteral("QTextEdit {\n  border: 1px solid #CCCCCC;\n  border-radius: 5px;\n"
                                                  "  padding: 10px;\n  font-size: 16px;\n  font-family: monospace;\n"
                                                  "  background-color: #F5F5F5;\n}"));

    pushButton_start = new QPushButton(page);
    // connectSlotsByName finds on_pushButton_start_clicked through this object name, and the stop
    // button's slot likewise; renaming one without the other leaves the button dead.
    pushButton_start->setObjectName(QStringLiteral("pushButton_start"));
    pushButton_start->setGeometry(QRect(220, 750, 160, 64));
    pushButton_start->setStyleSheet(buttonStyle("#729FCF", "#5A8FD9", "#4A7FC9"));

    pushButton_stop = new QPushButton(page);
    pushButton_stop->setObjectName(QStringLiteral("pushButton_stop"));
    pushButton_stop->setGeometry(QRect(420, 750, 160, 64));
    pushButton_stop->setStyleSheet(buttonStyle("#CC0000", "#DD0000", "#AA0000"));

    retranslateUi(page);
}

void Ui_BloodTypeSimulationWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("Form"));
    label_title->setText(QString::fromUtf8("血型算法模拟"));
    label_instructions->setText(QString::fromUtf8(
        "使用说明：\n"
        "1. 在U盘根目录创建 BloodType 文件夹\n"
        "2. 在 BloodType 下创建以时间戳命名的文件夹（格式：yyyyMMddhhmmss，如：20240115143025）\n"
        "3. 每个文件夹内放置 locator.png（定位图）、finish.png（结束图）、compare.png（对比图，可选）\n"
        "4. 插入U盘后点击\"开始模拟\"，系统将自动处理所有任务并生成结果CSV文件"));
    label_udisk_path->setText(QString::fromUtf8("U盘路径: "));
    label_status->setText(QString::fromUtf8("就绪"));
    pushButton_start->setText(QString::fromUtf8("开始模拟"));
    pushButton_stop->setText(QString::fromUtf8("停止"));
}

BloodTypeSimulationWidget::BloodTypeSimulationWidget(QWidget* parent)
    : BaseWidget(parent), ui(new Ui_BloodTypeSimulationWidget)
{
    ui->setupUi(this);
    LayoutDirectionHelper::SetLeftToRight(this);
    // findChildren returns what exists at this moment, so the loop has to follow setupUi.
    for (QWidget* w : findChildren<QWidget*>())
        LayoutDirectionHelper::SetLeftToRight(w);
    ui->progressBar_simulation->setRange(0, 100);
    ui->progressBar_simulation->setValue(0);
    ui->label_status->setText(QStringLiteral("Ready"));
    ui->pushButton_stop->setEnabled(false);
    ui->textEdit_result->setReadOnly(true);

    simThread = new BloodTypeSimulationThread(this);
    // The page lives in the GUI thread, so signals emitted from another thread reach these slots
    // through the event loop, where they may touch the widgets.
    connect(simThread, &BloodTypeSimulationThread::Progress, this, &BloodTypeSimulationWidget::onSimulationProgress);
    connect(simThread, &BloodTypeSimulationThread::Finished, this, &BloodTypeSimulationWidget::onSimulationFinished);
    QMetaObject::connectSlotsByName(this);
}

BloodTypeSimulationWidget::~BloodTypeSimulationWidget()
{
    if (simThread) {
        // The run has to be over before ui is deleted and before simThread, a child of the page,
        // is destroyed; wait blocks until it is.
        simThread->Stop();
        simThread->wait();
    }
    delete ui;
}

void BloodTypeSimulationWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    updateUdiskPath();
}

void BloodTypeSimulationWidget::hideEvent(QHideEvent* event)
{
    // A running simulation goes on.
    BaseWidget::hideEvent(event);
}

void BloodTypeSimulationWidget::updateUdiskPath()
{
    udiskPath = TQFileInterface::getUdiskPath(2000);
    if (!udiskPath.isEmpty()) {
        ui->label_udisk_path->setText(QString::fromUtf8("U盘路径: ") + udiskPath);
        ui->label_udisk_path->setStyleSheet(QStringLiteral("color: green;"));
    } else {
        ui->label_udisk_path->setText(QString::fromUtf8("U盘路径: 未检测到U盘"));
        ui->label_udisk_path->setStyleSheet(QStringLiteral("color: red;"));
    }
}

bool BloodTypeSimulationWidget::scanBloodTypeFolder(QString& err)
{
    // Both lists are emptied first, so a failed scan leaves no tasks from an earlier one.
    // skippedFolders is filled even when no task is found, and the caller shows it to explain why.
    taskList.clear();
    skippedFolders.clear();
    if (udiskPath.isEmpty()) {
        err = QString::fromUtf8("无法找到U盘");
        return false;
    }
    // No separator is added here or in the other paths built from udiskPath, so that path has to
    // end in a slash.
    const QString root = udiskPath + QStringLiteral("BloodType");
    const QFileInfo info(root);
    if (!info.isDir() || info.isSymLink()) {
        err = QString::fromUtf8("未找到 BloodType 目录");
        return false;
    }
    collect(root, QString(), taskList, skippedFolders);
    for (const QString& skipped : skippedFolders)
        LOG_INFO("main", QStringLiteral("BloodType simulation skipped: %1").arg(skipped.left(200)));
    if (taskList.isEmpty()) {
        err = QString::fromUtf8("未找到有效的血型图像数据");
        return false;
    }
    return true;
}

void BloodTypeSimulationWidget::appendLine(const QString& line)
{
    ui->textEdit_result->append(line);
}

void BloodTypeSimulationWidget::appendSkipped()
{
    for (const QString& skipped : skippedFolders)
        appendLine(QString::fromUtf8("[跳过] ") + skipped);
}

void BloodTypeSimulationWidget::on_pushButton_start_clicked()
{
    if (isRunning)
        return;
    updateUdiskPath();
    // Asked again because finding the stick may take time: if another click was handled meanwhile
    // and started a run, this one must not start over it.
    if (isRunning)
        return;
    QString err;
    // A failed scan leaves the buttons and runStamp as they were and adds its lines below the
    // earlier text, so start can simply be pressed again.
    if (!scanBloodTypeFolder(err)) {
        ui->label_status->setText(QString::fromUtf8("扫描失败: ") + err);
        appendSkipped();
        appendLine(QString::fromUtf8("[错误] ") + err);
        LOG_INFO("main", QStringLiteral("BloodType simulation scan failed: %1").arg(err));
        return;
    }
    // Each run its own output folder and CSV, even when runs follow within
    // one second.
    QString stamp = QDateTime::currentDateTime().toString(QLatin1String(kStampForm));
    // The stamp is fixed-width digits from year to second, so comparing the strings compares the
    // times. After a run stamped 20240115143025, another start in that second gets 20240115143026;
    // a clock set back also continues from the last stamp.
    if (!runStamp.isEmpty() && stamp <= runStamp)
        stamp = QDateTime::fromString(runStamp, QLatin1String(kStampForm)).addSecs(1).toString(QLatin1String(kStampForm));
    runStamp = stamp;
    ui->pushButton_start->setEnabled(false);
    ui->pushButton_stop->setEnabled(true);
    ui->progressBar_simulation->setValue(0);
    ui->textEdit_result->clear();
    appendLine(QLatin1String(kRule));
    appendLine(QString::fromUtf8("开始模拟，共 %1 个任务").arg(taskList.size()));
    appendLine(QLatin1String(kRule) + QLatin1Char('\n'));
    appendSkipped();
    ui->label_status->setText(QString::fromUtf8("准备启动..."));
    // Set before Start, so that a Finished handled as early as during that call is not overwritten
    // by a late true.
    isRunning = true;

    if (simThread->Start(taskList, udiskPath + QStringLiteral("BooldTypeSimu_") + runStamp)) {
        LOG_INFO("main", QStringLiteral("BloodType simulation started, %1 tasks").arg(taskList.size()));
    } else {
        // Nothing was started, so the page goes back to idle here instead of in
        // onSimulationFinished. runStamp stays used up, and the next start gets a later one.
        isRunning = false;
        ui->pushButton_start->setEnabled(true);
        ui->pushButton_stop->setEnabled(false);
        ui->label_status->setText(QString::fromUtf8("启动失败: 上一任务尚未结束"));
    }
}

void BloodTypeSimulationWidget::on_pushButton_stop_clicked()
{
    if (!isRunning)
        return;
    ui->label_status->setText(QString::fromUtf8("正在停止..."));
    // The stop button goes grey at once, but isRunning stays true and start stays disabled: the
    // page becomes idle in onSimulationFinished.
    ui->pushButton_stop->setEnabled(false);
    simThread->Stop();
    LOG_INFO("main", QStringLiteral("BloodType simulation stop requested"));
}

void BloodTypeSimulationWidget::onSimulationProgress(int current, int total, const BloodTypeSimulationResult& result)
{
    // Integer division rounds down, so 2 of 3 shows 66; a total of 0 shows 0 instead of dividing
    // by it.
    ui->progressBar_simulation->setValue(total > 0 ? current * 100 / total : 0);
    ui->label_status->setText(
        QString::fromUtf8("正在处理: %1 (%2/%3)").arg(result.taskId).arg(current).arg(total));
    appendResult(result);
}

void BloodTypeSimulationWidget::appendResult(const BloodTypeSimulationResult& result)
{
    // The four texts go in with a single arg call, so a percent sign and digit inside a folder
    // name are not taken for a placeholder. A task day1 that took 1.5 seconds has its id before
    // the dash and "(1.5s)" after the result text.
    QString line = QStringLiteral("%1 %2 - %3 (%4)")
                       .arg(result.success ? QString::fromUtf8("[✓]") : QString::fromUtf8("[✗]"), result.taskId,
                            result.resultText, QString::number(result.seconds, 'f', 1) + QLatin1Char('s'));
    if (result.codeReadFailed)
        line += QString::fromUtf8(" [二维码识别失败]");
    if (!result.success)
        line += QStringLiteral(" - ") + result.error;
    appendLine(line);
    ui->textEdit_result->moveCursor(QTextCursor::End);
}

void BloodTypeSimulationWidget::onSimulationFinished(const QList<BloodTypeSimulationResult>& results)
{
    int ok = 0;
    double sum = 0;
    for (const BloodTypeSimulationResult& r : results) {
        if (r.success)
            ++ok;
        // Adds up the tasks' own times, not the time on the clock: 1.0, 2.0 and 3.0 seconds give a
        // total of 6.0 and an average of 2.0.
        sum += r.seconds;
    }
    const int failed = results.size() - ok;
    // The figures rest on the results delivered, not on taskList; with none, the average is set to
    // 0 to avoid dividing by zero.
    const double average = results.isEmpty() ? 0.0 : sum / results.size();

    QString path, err;
    // Saved before the summary is written, because its last lines and the status text depend on
    // the outcome. isRunning still blocks a new start while this goes on.
    const bool saved = exportResultsToCsv(results, path, err);

    appendLine(QLatin1Char('\n') + QLatin1String(kRule));
    appendLine(QString::fromUtf8("模拟完成！"));
    appendLine(QString::fromUtf8("总任务数: %1").arg(results.size()));
    appendLine(QString::fromUtf8("成功: %1").arg(ok));
    appendLine(QString::fromUtf8("失败: %1").arg(failed));
    appendLine(QString::fromUtf8("总耗时: %1秒").arg(sum, 0, 'f', 1));
    appendLine(QString::fromUtf8("平均耗时: %1秒/任务").arg(average, 0, 'f', 1));
    appendLine(QString());
    if (saved) {
        appendLine(QString::fromUtf8("结果已保存至: %1").arg(path));
        ui->label_status->setText(QString::fromUtf8("模拟完成！成功: %1, 失败: %2").arg(ok).arg(failed));
        LOG_INFO("main", QStringLiteral("BloodType simulation finished, CSV saved: %1").arg(path));
    } else {
        appendLine(QString::fromUtf8("[错误] CSV保存失败: %1").arg(err));
        ui->label_status->setText(QString::fromUtf8("模拟完成，但CSV保存失败"));
        LOG_INFO("main", QStringLiteral("BloodType simulation finished, but CSV save failed: %1").arg(err));
    }
    appendLine(QLatin1String(kRule));
    ui->pushButton_start->setEnabled(true);
    ui->pushButton_stop->setEnabled(false);
    ui->progressBar_simulation->setValue(100);
    isRunning = false;
}

QString BloodTypeSimulationWidget::escapeCsvField(const QString& text)
{
    // The CSV's text columns pass through this one place, so the rule for writing a cell stays in
    // CsvCell.
    return CsvCell::neutralised(text);
}

bool BloodTypeSimulationWidget::exportResultsToCsv(const QList<BloodTypeSimulationResult>& results, QString& path,
                                                   QString& err)
{
    const QString now = TQFileInterface::getUdiskPath(2000);
    // The stick is looked up afresh, since it can be pulled during a run: an empty path means none
    // is found, a different one is not where the run began. path is not set in this case, and the
    // caller reads it only on success.
    if (now.isEmpty() || now != udiskPath) {
        err = QString::fromUtf8("U盘已被移除，无法保存结果");
        return false;
    }
    path = udiskPath + QStringLiteral("BloodType_") + runStamp + QStringLiteral(".csv");
    QFile file(path);
    // A link of that name on the stick would carry the file elsewhere.
    if (QFileInfo(path).isSymLink()) {
        err = QString::fromUtf8("无法创建CSV文件: ") + QStringLiteral("symbolic link");
        return false;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        err = QString::fromUtf8("无法创建CSV文件: ") + file.errorString();
        return false;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    // Has to be set before the first write. The mark at the start lets spreadsheet programs
    // recognise UTF-8 and show the Chinese texts properly.
    out.setGenerateByteOrderMark(true);
    out << QString::fromUtf8("任务ID,检测状态,血型结果,二维码状态,错误信息,处理耗时(秒)\r\n");
    for (const BloodTypeSimulationResult& r : results) {
        // The six values follow the order of the header line. QString::number writes a decimal
        // point whatever the locale, so the seconds cannot bring a stray comma into the row.
        out << escapeCsvField(r.taskId) << ',' << escapeCsvField(r.success ? QString::fromUtf8("成功") : QString::fromUtf8("失败"))
            << ',' << escapeCsvField(r.resultText) << ','
            << escapeCsvField(r.codeReadFailed ? QString::fromUtf8("二维码识别失败") : QString()) << ','
            << escapeCsvField(r.error) << ',' << QString::number(r.seconds, 'f', 1) << "\r\n";
    }
    // The stream buffers its text, so without this flush a write error on a full or pulled stick
    // could come after the checks below.
    out.flush();
    const bool written = out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    if (!written)
        err = QString::fromUtf8("无法创建CSV文件: ") + file.errorString();
    // Closed after the error text is taken, because closing clears it. On failure, whatever was
    // already written is left in place.
    file.close();
    return written;
}
