// The boot screen of this build: sound worker started, main window created
// as its child and shown, the boot screen hidden.

#include "TestSupport.h"

#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Widget/bootwidget.h"
#include "Widget/tq310.h"

class TestBootWidget : public QObject
{
    Q_OBJECT

private slots:
    void handsOverToTheMainWindow()
    {
        tqtest::TestRoot root;
        {
            BootWidget boot;
            boot.show();
            QTRY_VERIFY_WITH_TIMEOUT(boot.mainWindow() && boot.mainWindow()->isVisible(), 10000);
            QVERIFY(!boot.isVisible());
            QCOMPARE(boot.mainWindow()->parent(), &boot);
            QVERIFY(SpeakerVoiceSingleton::getInstance()->thread()->isRunning());
            QPointer<TQ310> window = boot.mainWindow();
            SpeakerVoiceSingleton::getInstance()->stopThread();
            QVERIFY(window);
        }
    }
};

TQ_TEST_MAIN(TestBootWidget)
#include "tst_bootwidget.moc"
