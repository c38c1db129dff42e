/*
 * Turns the snapshot of one run into an enciphered CSV file on a pool thread. saveSampleCsv
 * chooses the file name and an optional parameter line by csvType, appends the raw-data table and
 * hands the lines to CsvFile; run then trims the folder. setParam has to be called before the task
 * is started, since the default snapshot has no folder and writes nothing. Failures end up in the
 * log only, because no caller waits for a result.
 */
#include "Util/file/savecsvfiletask.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "Util/file/TQFileInterface.h"
#include "Util/file/csvfile.h"
#include "Util/result/resultinterface.h"
#include "log/Log.h"

#include <QDateTime>

namespace {

// Year first and fixed width, so stamps sort by time as plain text, for example 20240629143005.
const char* const kStamp = "yyyyMMddHHmmss";

// A list of entries, each followed by ";" unless it already ends so.
QString withSemicolon(const QString& text)
{
    // "a;b" becomes "a;b;" and "a;b;" stays as it is. An empty text stays empty, so no lone ";"
    // suggests an entry.
    if (text.isEmpty() || text.endsWith(';'))
        return text;
    return text + ';';
}

} // namespace

void SaveCsvFileTask::setParam(CsvFileVar var)
{
    m_var = var;
}

QString SaveCsvFileTask::serialNumber()
{
    QString sn = Config::readIniPara("DeviceOption", "SNcode", "", AppPaths::settingsFile());
    for (QChar& c : sn) {
        // The ASCII ranges are spelled out because QChar::isLetter would also accept letters of
        // other scripts. Each other UTF-16 unit becomes "_", so the length stays the same: "AB/12
        // 3" gives "AB_12_3".
        const ushort u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'
            || u == '-';
        if (!ok)
            c = '_';
    }
    return sn;
}

void SaveCsvFileTask::run()
{
    LOG_INFO("main", "Save csv task start");
    saveSampleCsv();
    LOG_INFO("main", "Save csv task end");
    // Trimming comes after the save so that the new file is counted too. It also runs when the
    // save failed.
    TQFileInterface::delFolderOlderFile(m_var.maxFileNum, m_var.csvPath, "*.csv", false);
}

void SaveCsvFileTask::saveSampleCsv()
{
    // With an empty folder the path built below would begin with "/" and point to the root of the
    // file system.
    if (m_var.csvPath.isEmpty()) {
        LOG_INFO("main", "m_csvPath is empty");
        return;
    }
    QString name;
    QStringList lines;
    switch (m_var.csvType) {
    case TestCsv:
        name = getTestCsvFileName();
        lines.append(getTestParam().join(','));
        break;
    case QCCsv:
        name = getQCCsvFileName();
        lines.append(getQCParam().join(','));
        break;
    case SelfCheckCsv:
        name = getSelfCsvFileName();
        break;
    case BootCheckCsv:
        name = getBootCsvFileName();
        break;
    case CardCheckCsv:
        name = getCardCsvFileName();
        break;
    default:
        LOG_INFO("main", QString("csv type error:%1").arg(m_var.csvType));
        return;
    }
    const QString path = m_var.csvPath + "/" + name;
    LOG_INFO("main", "csv file name:" + path);
    lines += CsvFile::rawTable(m_var.rawDataList);
    // Run files are enciphered without exception, so when enciphering fails saveCsvFile refuses
    // them.
    if (!CsvFile::getInstance()->saveCsvFile(path, lines, true))
        LOG_INFO("main", "Can not save csv file:" + path);
}

QString SaveCsvFileTask::getTestCsvFileName()
{
    // The stamp is the end of the test, not the time of writing, so saving the same run again
    // gives the same name.
    return serialNumber() + "_" + m_var.sampleVar.testEndDT.toString(kStamp) + ".csv";
}

QString SaveCsvFileTask::getQCCsvFileName()
{
    // For example QC_AB12_Pass_20240629143005.csv, with the detection time as stamp.
    return "QC_" + serialNumber() + "_" + (m_var.qcVar.qcPassed ? "Pass" : "Failed") + "_"
        + m_var.qcVar.detectTime.toString(kStamp) + ".csv";
}

QString SaveCsvFileTask::getSelfCsvFileName()
{
    // The stamp is taken when the pool thread builds the name, which can be later than the check
    // itself.
    return QDateTime::currentDateTime().toString(kStamp) + "_" + "insertCardSelfCheck" + ".csv";
}

QString SaveCsvFileTask::getBootCsvFileName()
{
    return QDateTime::currentDateTime().toString(kStamp) + "_" + "bootSelfCheck" + ".csv";
}

QString SaveCsvFileTask::getCardCsvFileName()
{
    return QDateTime::currentDateTime().toString(kStamp) + "_" + "CardCheck" + ".csv";
}

QStringList SaveCsvFileTask::getTestParam()
{
    const SampleTestVar& s = m_var.sampleVar;
    // Each entry gets its own ";", the last one included: entries a and b give "Result=a;b;".
    QString result = "Result=";
    for (const QString& r : s.resultList)
        result += r + ";";
    return {"pid=" + s.pid,
            "SampleType=" + s.sampleType,
            "AnimalType=" + ResultInterface::getInstance()->getAnimalTypeShow(s.animalType),
            "ItemName=" + s.itemName,
            "cardLot=" + s.cardLot,
            "animalName=" + s.animalName,
            "ownerName=" + s.ownerName,
            "version=" + DevVersion::getInstance()->m_appVersion,
            "cardCode=" + s.cardCode,
            result};
}

QStringList SaveCsvFileTask::getQCParam()
{
    const QCTestVar& q = m_var.qcVar;
    // The explicit QString around "qcLevel=Level%1" and "qcResult=" is needed: a plain literal has
    // no arg, and two C strings cannot be added.
    return {"ItemName=" + q.qcProject,
            "cardLot=" + q.cardLot,
            "qcLot=" + q.qcLotNumber,
            QString("qcLevel=Level%1").arg(q.qcLevel),
            "referenceRange=" + withSemicolon(q.qcRanges),
            "version=" + DevVersion::getInstance()->m_appVersion,
            "cardCode=" + q.cardCode,
            "Result=" + withSemicolon(q.detectResults),
            QString("qcResult=") + (q.qcPassed ? "Pass" : "Failed")};
}
