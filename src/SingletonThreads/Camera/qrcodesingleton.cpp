/*
 * Takes card-code photographs and blood-typing frames through one camera object that serves one
 * use at a time. A scan runs from startScan() through startCamera() to the camera thread, which
 * stores and decodes the picture and posts the result to getCameraImage(); that sends the code,
 * tries again or reports failure. A session runs from BeginBloodSession() through
 * CaptureBloodImage() requests to EndBloodSession(). Once started, it stays open until
 * onSessionFinished() has noted its end and onCameraThreadFinished() has reset the state.
 * cameraBusy() keeps the two uses apart.
 */
#include "SingletonThreads/Camera/qrcodesingleton.h"

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Camera/imagecapture.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>

#include <atomic>

namespace {

constexpr int kMinExposure = 20;
constexpr int kMaxExposure = 250;
constexpr int kDefaultExposure = 80;
constexpr int kRetryPauseMs = 500;
constexpr int kImageLimit = 100;

// Code handed out while the R&D switch keeps the camera off.
const char* const kCameraOffCode =
    "1071BG061210001010451017701011001011701012701000701010501011441112701000701020230706";

// Moves a value to the nearest limit: 300 becomes 250 and 5 becomes 20.
int clampExposure(int value)
{
    return value > kMaxExposure ? kMaxExposure : (value < kMinExposure ? kMinExposure : value);
}

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

QRCodeSingleton* QRCodeSingleton::getInstance()
{
    static QRCodeSingleton instance;
    g_created = true;
    return &instance;
}

bool QRCodeSingleton::created() { return g_created; }

QRCodeSingleton::QRCodeSingleton()
{
    camera = new ImageCapture(AppPaths::sysPath("/dev/video0"));
    // Queued, so the three handlers run from this object's event loop and not inside the emitting
    // call on the camera thread.
    connect(camera, &ImageCapture::SessionFrameReady, this, &QRCodeSingleton::onSessionFrame,
            Qt::QueuedConnection);
    connect(camera, &ImageCapture::SessionFinished, this, &QRCodeSingleton::onSessionFinished,
            Qt::QueuedConnection);
    connect(camera, &QThread::finished, this, &QRCodeSingleton::onCameraThreadFinished,
            Qt::QueuedConnection);
    SetCameraExposure(GetSavedExposureValue());
    camera->setGetFunc([this](QImage& photo) {
        // Camera thread: touch no member, hand the result over by posting.
        const QImage copy = photo.copy();
        // Stored before decoding, so a photograph whose code can't be read is kept too. Both steps
        // are done here to keep their time off the GUI thread.
        saveImage(copy);
        const QString code = dataMatrixDecode(copy);
        QTimer::singleShot(0, this, [this, copy, code]() { getCameraImage(copy, code); });
    });
}

QRCodeSingleton::~QRCodeSingleton()
{
    delete camera;
}

// Blocks the caller while it waits. Results already posted are handled only when the event loop
// runs again, so captureBusy and the session fields may still show a running capture after a true
// return.
bool QRCodeSingleton::stopCameraThread(unsigned long limitMs)
{
    camera->stopCapture();
    return camera->wait(limitMs);
}

bool QRCodeSingleton::cameraBusy()
{
    // Three conditions, because the camera thread can end before its queued result is handled: the
    // session id and captureBusy cover that gap, isDevRunning() the thread itself.
    return !sessionId.isEmpty() || captureBusy || camera->isDevRunning();
}

void QRCodeSingleton::startScan()
{
    if (cameraBusy()) {
        emit sigScanCodeFail();
        return;
    }
    // Cleared before the attempt, so a failed scan leaves no code of the previous card. A scan
    // refused above leaves the last result as it was.
    lastCode.clear();
    lastImage = QImage();
    if (TestVarSingleton::getInstance()->closeCamera) {
        LOG_INFO("main", "CameraCannel");
        emit sigSendCode(QString::fromLatin1(kCameraOffCode));
        return;
    }
    LOG_INFO("main", "startScan");
    SetCameraExposure(GetSavedExposureValue());
    // Only a new scan resets the count; the retry enters at startCamera() and so can't earn
    // another retry.
    retryCount = 0;
    startCamera();
}

void QRCodeSingleton::startCamera()
{
    LOG_INFO("main", "startCamera");
    // Asked again here because the retry comes 500 ms after the failed attempt, and a blood
    // session may have begun in between.
    if (cameraBusy()) {
        emit sigScanCodeFail();
        return;
    }
    captureBusy = true;
    camera->setExposureValue(exposure.load());
    camera->startCapture();
}

void QRCodeSingleton::stopCamera()
{
    LOG_INFO("main", "stopCamera");
    camera->stopCapture();
}

void QRCodeSingleton::getCameraImage(const QImage& image, const QString& code)
{
    // Released before the code is looked at; otherwise the retry would find the camera busy and
    // fail.
    captureBusy = false;
    if (code.isEmpty()) {
        // The first unreadable picture finds 0, leaves 1 and plans a retry; the second finds 1 and
        // ends the scan with a failure.
        if (retryCount++ == 0)
            QTimer::singleShot(kRetryPauseMs, this, [this]() { startCamera(); });
        else
            emit sigScanCodeFail();
        return;
    }
    lastCode = code;
    lastImage = image.copy();
    emit sigSendCode(code);
}

QString QRCodeSingleton::dataMatrixDecode(const QImage& image)
{
    return BloodTypeSimulationSupport::DecodeDataMatrix(image);
}

void QRCodeSingleton::saveImage(const QImage& image)
{
    LOG_INFO("main", "saveImage");
    if (image.isNull()) {
        LOG_INFO("main", "image.isNull");
        return;
    }
    const QString folder = AppPaths::appPath("IMG");
    const QString name = QDateTime::currentDateTime().toString("yyyy_MM_dd_hh_mm_ss") + ".png";
    // PNG is lossless, so the quality of 100 only trades file size for less compression work.
    if (!image.save(folder + "/" + name, "PNG", 100))
        LOG_INFO("main", "saveImage failed " + name);
    TQFileInterface::delFolderOlderFile(kImageLimit, folder, "*.png", false);
    Config::sync();
}

int QRCodeSingleton::GetSavedExposureValue() const
{
    const int value = Config::readIniPara("DeviceOption", "BloodExposureValue", kDefaultExposure,
                                          AppPaths::settingsFile());
    // A stored value out of range is replaced by the default and not clamped: 300 gives 80 here,
    // while SetCameraExposure(300) gives 250.
    return (value >= kMinExposure && value <= kMaxExposure) ? value : kDefaultExposure;
}

void QRCodeSingleton::SetCameraExposure(int value)
{
    exposure = clampExposure(value);
    camera->setExposureValue(exposure.load());
}

// Clamps first, so the camera, the settings file and the log get the same value. Without
// calibrated, the stored calibration mark is left untouched, not reset.
void QRCodeSingleton::SaveExposureValue(int value, bool calibrated)
{
    value = clampExposure(value);
    SetCameraExposure(value);
    // The camera runs on the value now; a lost write only has a later
    // session start from the stored one. Stored during the run, on the GUI
    // thread: the file alone is flushed, not all storage.
    const Config::IniFlush flush = Config::IniFlush::FileOnly;
    if (calibrated)
        (void)Config::writeIniPara("DeviceOption", {"BloodExposureValue", "BloodExposureCalibrated"}, {value, true},
                                   AppPaths::settingsFile(), flush);
    else
        (void)Config::writeIniPara("DeviceOption", {"BloodExposureValue"}, {value}, AppPaths::settingsFile(), flush);
    LOG_INFO("main", QString("SaveExposureValue BloodExposureValue:%1").arg(value));
}

void QRCodeSingleton::BeginBloodSession(QString strTaskId)
{
    if (strTaskId.isEmpty())
        return;
    if (cameraBusy()) {
        LOG_INFO("main", QString("Blood camera begin busy: task=%1 session=%2 pending=%3 running=%4")
                             .arg(strTaskId, sessionId)
                             .arg(captureBusy ? 1 : 0)
                             .arg(camera->isDevRunning() ? 1 : 0));
        emit BloodSessionFailed(strTaskId, "camera_busy");
        return;
    }
    // The id and cleared flags are in place before StartSession(), so that signals from the new
    // session find matching state. If the start is refused, clearing the id alone frees the
    // service again.
    sessionId = strTaskId;
    sessionError.clear();
    sessionStopping = false;
    sessionFinished = false;
    SetCameraExposure(GetSavedExposureValue());
    if (!camera->StartSession(strTaskId)) {
        sessionId.clear();
        emit BloodSessionFailed(strTaskId, "session_start_rejected");
    }
}

// Asks the open session for one frame; the answer comes with BloodImageCaptured. A refused request
// is answered at once with a null image under its own id, while an empty id gets no answer.
void QRCodeSingleton::CaptureBloodImage(QString strRequestId, int iExposure)
{
    if (strRequestId.isEmpty())
        return;
    // The request id must begin with the session id and a slash: session "7" takes "7/1" but not
    // "71/1". One request at a time, as there is only one pendingRequestId to match the frame
    // against.
    if (!sessionId.isEmpty() && !sessionStopping && !captureBusy
        && strRequestId.startsWith(sessionId + "/", Qt::CaseSensitive)) {
        // A negative exposure, the default argument, keeps the current one; 0 and above are
        // clamped into the range.
        if (iExposure >= 0)
            SetCameraExposure(iExposure);
        pendingRequestId = strRequestId;
        captureBusy = true;
        if (!camera->RequestSessionFrame(sessionId, strRequestId)) {
            pendingRequestId.clear();
            captureBusy = false;
            emit BloodImageCaptured(strRequestId, QImage());
        }
        return;
    }
    LOG_INFO("main", QString("Blood camera frame rejected: req=%1 session=%2 pending=%3 stopping=%4")
                         .arg(strRequestId, sessionId)
                         .arg(captureBusy ? 1 : 0)
                         .arg(sessionStopping ? 1 : 0));
    emit BloodImageCaptured(strRequestId, QImage());
}

// Only asks for the end. The session id stays set, and the camera busy, until
// onCameraThreadFinished(). A request still open is forgotten and gets no answer.
void QRCodeSingleton::EndBloodSession(QString strTaskId)
{
    if (strTaskId.isEmpty() || strTaskId != sessionId)
        return;
    sessionStopping = true;
    pendingRequestId.clear();
    camera->StopSession(strTaskId);
}

void QRCodeSingleton::SelectBloodExposure(QString strTaskId, int iExposure, bool bCalibrated)
{
    // Only the open session's own choice is stored: with no session both
    // ids are empty.
    if (sessionStopping || strTaskId.isEmpty() || strTaskId != sessionId)
        return;
    SaveExposureValue(iExposure, bCalibrated);
}

void QRCodeSingleton::onSessionFrame(const QString& sid, const QString& req, const QImage& image)
{
    if (sessionStopping)
        return;
    // Both ids must match, so a late frame of an earlier session or request can't answer the
    // current one.
    if (sid == sessionId && req == pendingRequestId) {
        pendingRequestId.clear();
        captureBusy = false;
        emit BloodImageCaptured(req, image);
    }
}

// Only notes the end and its reason; reporting waits for the thread's own finish.
void QRCodeSingleton::onSessionFinished(const QString& sid, const QString& error)
{
    if (sid == sessionId) {
        sessionError = error;
        sessionFinished = true;
    }
}

void QRCodeSingleton::onCameraThreadFinished()
{
    // Scans end the same thread but have no session id. sessionFinished also keeps a late finish
    // of an earlier run from closing a session that has just begun.
    if (sessionId.isEmpty() || !sessionFinished)
        return;
    // Copied so that the state can be reset before the signals go out: a slot called directly may
    // then begin the next session without having its fields wiped afterwards.
    const QString sid = sessionId;
    const QString req = pendingRequestId;
    const QString reason = sessionError.isEmpty() ? QString("session_ended_unexpectedly") : sessionError;
    const bool stopping = sessionStopping;
    LOG_INFO("main", QString("Blood camera finished task=%1 stopping=%2 reason=%3")
                         .arg(sid).arg(stopping ? 1 : 0).arg(reason));
    sessionId.clear();
    pendingRequestId.clear();
    sessionError.clear();
    captureBusy = false;
    sessionStopping = false;
    sessionFinished = false;
    // An end asked for through EndBloodSession() is silent. Otherwise the failure is sent first,
    // then a null image for the request still open.
    if (!stopping) {
        emit BloodSessionFailed(sid, reason);
        if (!req.isEmpty())
            emit BloodImageCaptured(req, QImage());
    }
}
