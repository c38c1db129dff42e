// Every picture the program names under ":/Icon/" is carried by the
// resources, is not blank, fits the space its widget gives it, and its
// right-to-left counterpart is carried as well.

#include "TestSupport.h"

#include "Util/Language/layoutdirectionhelper.h"

#include <QImage>
#include <QPixmap>

namespace {

// Runs two checks over one table of resource paths: that a picture loads, has visible pixels and
// fits its place, and that its right-to-left counterpart loads at the same size. addNamedRows()
// turns each table entry into a data row for both tests, so a new picture needs only a new entry.
// An entry whose space is left as {} holds an invalid QSize, which switches off the size limit for
// it but not the other checks. The second test changes the application-wide layout direction,
// which therefore has to be put back to left to right before other rows run.
struct Named
{
    const char* path;
    QSize space; // the room the widget gives the picture; empty when it is scaled
};

// The paths named in the sources (the main window, the page base, the
// dialogs, the widgets, the settings menu and the screenshot tool).
const Named kNamed[] = {
    {":/Icon/Common/Button/pushButton_OK_normal.png", {}},
    {":/Icon/Common/Button/pushButton_OK_click.png", {}},
    {":/Icon/Common/Button/pushButton_OK_grey.png", {}},
    {":/Icon/Common/Button/pushButton_cancel_normal.png", {}},
    {":/Icon/Common/Button/pushButton_cancel_click.png", {}},
    {":/Icon/Common/Button/pushButton_cancel_grey.png", {}},
    {":/Icon/Common/Button/pushButton_back_normal.png", {}},
    {":/Icon/Common/Button/pushButton_back_click.png", {}},
    {":/Icon/Common/Button/pushButton_back_grey.png", {}},
    {":/Icon/Common/Button/pushButton_next_normal.png", {}},
    {":/Icon/Common/Button/pushButton_next_click.png", {}},
    {":/Icon/Common/Button/pushButton_next_grey.png", {}},
    {":/Icon/Common/Button/pushButton_query_normal.png", {}},
    {":/Icon/Common/Button/pushButton_query_click.png", {}},
    {":/Icon/Common/Button/pushButton_query_grey.png", {}},
    {":/Icon/Common/Control/checkBox_false.png", {}},
    {":/Icon/Common/Control/checkBox_true.png", {}},
    {":/Icon/Common/Control/checkBox_false_disabled.png", {}},
    {":/Icon/Common/Control/checkBox_true_disabled.png", {}},
    {":/Icon/Common/Control/radioButton_false.png", {}},
    {":/Icon/Common/Control/radioButton_true.png", {}},
    {":/Icon/Common/Control/radioButton_false_disabled.png", {}},
    {":/Icon/Common/Control/radioButton_true_disabled.png", {}},
    {":/Icon/Common/Control/switch-off.png", {}},
    {":/Icon/Common/Control/switch-on.png", {}},
    {":/Icon/Common/Control/switch-off_rtl.png", {}},
    {":/Icon/Common/Control/switch-on_rtl.png", {}},
    {":/Icon/Common/Paging/arrow_down_normal.png", {}},
    {":/Icon/Common/Paging/arrow_down_click.png", {}},
    {":/Icon/Common/Paging/arrow_up_normal.png", {}},
    {":/Icon/Common/Paging/arrow_left_normal.png", {}},
    {":/Icon/Common/Paging/arrow_right_normal.png", {}},
    // Captionless buttons: the picture is the whole 64 px button.
    {":/Icon/Common/Paging/page_left_normal.png", {64, 64}},
    {":/Icon/Common/Paging/page_left_click.png", {64, 64}},
    {":/Icon/Common/Paging/page_left_grey.png", {64, 64}},
    // The range table's paging buttons on the preferences page.
    {":/Icon/Common/Paging/page_up_normal.png", {56, 100}},
    {":/Icon/Common/Paging/page_up_click.png", {56, 100}},
    {":/Icon/Common/Paging/page_up_grey.png", {56, 100}},
    {":/Icon/Common/Paging/page_down_normal.png", {56, 100}},
    {":/Icon/Common/Paging/page_down_click.png", {56, 100}},
    {":/Icon/Common/Paging/page_down_grey.png", {56, 100}},
    // Message box and reminder pictures, test item mark, file picker entries.
    {":/Icon/Common/Feedback/MaxTips.png", {80, 80}},
    {":/Icon/Common/OK.png", {80, 80}},
    {":/Icon/Common/Feedback/error_icon_big.png", {120, 114}},
    {":/Icon/Common/expired_clicked.png", {16, 16}},
    {":/Icon/Common/File/pngIcon.png", {40, 32}},
    {":/Icon/Common/File/fileIcon.png", {40, 32}},
    {":/Icon/LIS/Lis_state.png", {}},
    {":/Icon/LIS/lis.png", {}},
    {":/Icon/Main/Brand/overall Background_grey.png", {}},
    {":/Icon/Main/Navigation/navigation_Divider_Dotted.png", {}},
    {":/Icon/Main/Navigation/navigation_Detection_normal.png", {56, 56}},
    {":/Icon/Main/Navigation/navigation_Detection_click.png", {56, 56}},
    {":/Icon/Main/Navigation/navigation_Detection_normalBackground.png", {}},
    {":/Icon/Main/Navigation/navigation_Detection_clickBackground.png", {}},
    {":/Icon/Main/Navigation/navigation_Review_normal.png", {56, 56}},
    {":/Icon/Main/Navigation/navigation_Review_click.png", {56, 56}},
    {":/Icon/Main/Navigation/navigation_Review_normalBackground.png", {}},
    {":/Icon/Main/Navigation/navigation_Review_clickBackground.png", {}},
    {":/Icon/Main/Navigation/navigation_Settings_normal.png", {56, 56}},
    {":/Icon/Main/Navigation/navigation_Settings_click.png", {56, 56}},
    {":/Icon/Main/Navigation/navigation_Settings_normalBackground.png", {}},
    {":/Icon/Main/Navigation/navigation_Settings_clickBackground.png", {}},
    {":/Icon/Main/StatusBar/statusBar_Udisk.png", {}},
    {":/Icon/Main/StatusBar/statusBar_network.png", {}},
    {":/Icon/Main/StatusBar/statusBar_printer.png", {}},
    {":/Icon/Setting/Setting_networkSetting.png", {}},
    {":/Icon/Setting/Setting_PlexaSetting.png", {}},
    {":/Icon/Setting/Setting_dailyMaintenance.png", {}},
    {":/Icon/Setting/Setting_advancedMaintenance.png", {}},
    {":/Icon/Setting/Setting_systemSetting.png", {}},
    {":/Icon/Setting/Setting_personalise.png", {}},
    {":/Icon/Setting/Setting_aboutInformation.png", {}},
    {":/Icon/Setting/Setting_shutdown.png", {}},
    // The self-check pages, the self-check records and the fault list.
    {":/Icon/Common/Paging/page_right_normal.png", {64, 64}},
    {":/Icon/Common/Paging/page_right_click.png", {64, 64}},
    {":/Icon/Common/Paging/page_right_grey.png", {64, 64}},
    {":/Icon/SelfCheck/selfCheck_Passed.png", {32, 32}},
    {":/Icon/SelfCheck/selfCheck_Failed.png", {32, 32}},
    {":/Icon/Common/clear_unpressed.png", {}},
    {":/Icon/Common/clear_pressed.png", {}},
    {":/Icon/Common/Feedback/fault_normal.png", {48, 48}},
    {":/Icon/Common/Feedback/fault_click.png", {48, 48}},
    {":/Icon/Common/Feedback/fault_grey.png", {48, 48}},
    {":/Icon/QC/pushButton_qualityControlTest_normal.png", {}},
    {":/Icon/QC/pushButton_qualityControlTest_click.png", {}},
    {":/Icon/QC/pushButton_qualityControlTest_grey.png", {}},
    // The review lists.
    {":/Icon/Common/Button/pushButton_delete_normal.png", {}},
    {":/Icon/Common/Button/pushButton_delete_click.png", {}},
    {":/Icon/Common/Button/pushButton_delete_grey.png", {}},
    {":/Icon/Common/Button/pushButton_details_normal.png", {}},
    {":/Icon/Common/Button/pushButton_details_click.png", {}},
    {":/Icon/Common/Button/pushButton_details_grey.png", {}},
    {":/Icon/Review/lis_upload.png", {}},
    {":/Icon/Review/lis_upload_down.png", {}},
    {":/Icon/Review/lis_upload_gray.png", {}},
    {":/Icon/Common/expired_normal.png", {16, 16}},
    // The status band's Wi-Fi pictures (scaled to the band's 32 px, the
    // network list's rows use them too) and fault pictures.
    {":/Icon/Setting/Network/wifi-0.png", {}},
    {":/Icon/Setting/Network/wifi-1.png", {}},
    {":/Icon/Setting/Network/wifi-2.png", {}},
    {":/Icon/Setting/Network/wifi-3.png", {}},
    {":/Icon/Setting/Network/wifi-4.png", {}},
    {":/Icon/Setting/Network/wifi-failed.png", {}},
    {":/Icon/SelfCheck/fault_level_stop.png", {32, 32}},
    {":/Icon/SelfCheck/fault_level_warning.png", {32, 32}},
    {":/Icon/Boot/loading.gif", {32, 32}},
    {":/Icon/Detect/detect_insertCard.gif", {720, 480}},
    {":/Icon/Detect/detect_addSample.gif", {720, 480}},
};

// Returns at the first pixel that is not fully transparent, so an alpha of 1 is already enough. A
// picture without an alpha channel becomes opaque in the conversion and passes at its first pixel,
// even if it is a single flat colour.
bool hasInk(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                return true;
    // Also reached for an image of zero size, as the loops then do not run.
    return false;
}

// Both data functions call this, so the two tests cover the same pictures under the same row
// names.
void addNamedRows()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("space");
    // Adding 7 skips the ":/Icon/" prefix, so ":/Icon/LIS/lis.png" is reported as "LIS/lis.png".
    // This requires each path in the table to start with that prefix; a shorter string would be
    // read past its end.
    for (const Named& n : kNamed)
        QTest::newRow(n.path + 7) << QString::fromLatin1(n.path) << n.space;
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row and restores the direction, which belongs to the whole application,
    // so that no row inherits right to left from the one before.
    void cleanup() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    // QtTest finds the rows of a test through the slot of the same name with _data appended, so
    // the two names have to be changed together.
    void namedPictureLoads_data() { addNamedRows(); }
    void namedPictureLoads()
    {
        QFETCH(QString, path);
        QFETCH(QSize, space);
        // For the .gif entries QPixmap takes a single still frame, so the ink and size checks say
        // nothing about the rest of the animation.
        const QPixmap pix(path);
        // Checked ahead of the others so that a picture that cannot be loaded is reported by its
        // path and not as blank.
        QVERIFY2(!pix.isNull(), qPrintable(path));
        QVERIFY2(hasInk(pix.toImage()), qPrintable(path + QStringLiteral(" is blank")));
        // QSize() is -1 by -1 and thus invalid, so entries written with {} skip the limit, while
        // one such as {16, 16} is held to it.
        if (space.isValid()) {
            // The space is an upper limit for each side on its own: in {56, 100} a 50 by 100
            // picture passes and a 57 by 90 one fails. The message gives the real size, so the
            // side that is too large can be seen from the log.
            QVERIFY2(pix.width() <= space.width() && pix.height() <= space.height(),
                     qPrintable(QStringLiteral("%1 is %2x%3").arg(path).arg(pix.width()).arg(pix.height())));
        }
    }

    // Right to left, buttons and paging show their mirrored pictures.
    void mirroredPictureLoads_data() { addNamedRows(); }
    // Whatever path the helper returns under right to left has to load. If it hands the path back
    // unchanged, the picture is simply compared with itself.
    void mirroredPictureLoads()
    {
        QFETCH(QString, path);
        // The helper is given nothing but the path, so the direction is set on the application
        // around the call.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const QString mirrored = LayoutDirectionHelper::DirectionalIconPath(path);
        // Switched back before the checks, since a failing QVERIFY2 or QCOMPARE returns from the
        // function at once.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        const QPixmap pix(mirrored);
        QVERIFY2(!pix.isNull(), qPrintable(mirrored));
        // Equal size means the mirrored picture fits wherever the original does, so the space
        // limit is not tested a second time here. A null pixmap has size 0 by 0, so an original
        // that fails to load makes this comparison fail as well.
        QCOMPARE(pix.size(), QPixmap(path).size());
    }
};

// The moc output is included after this line because the class and its slots, bodies included, are
// declared in this .cpp; QtTest finds the test slots through the meta-object that moc generates.
TQ_TEST_MAIN(TestIcons)
#include "tst_icons.moc"
