#pragma once

// The records the shots store, as the program itself would have written them
// under the UI language: it stores panel names, sample types, verdicts and
// error messages already translated. The shared fixtures of tests/support
// hold the Chinese source texts; these turn them into the shown language.

#include <QList>
#include <QString>

class QCReport;
class TestReport;

namespace shots {

// A text of the program in the UI language.
QString uiText(const char* context, const char* source);

// The error text a failed test stores: the code, ":" and its message.
QString errorText(const char* code);

void inUiLanguage(TestReport& report);

// Whether the rows of these ids are all still in the table (the test
// reports, or the QC reports) and were stored in the UI language now in force
// (`language`, as MultiLanguage numbers them): another area's shots wipe the
// table to store their own, and a run may go through several languages.
bool stillStored(const QList<long>& ids, int language, const char* table = "TestReport");
void inUiLanguage(QCReport& report);

} // namespace shots
