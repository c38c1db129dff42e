#include "pagefixture.h"
class TestCheckPage : public QObject { Q_OBJECT };
TQ_TEST_MAIN(TestCheckPage)
#include "tst_checkpage.moc"
