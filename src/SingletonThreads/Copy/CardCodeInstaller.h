#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The install of one card-code package (a zip holding a .dat card-code
// file) into its lot's QRCodeTable row, shared by the stick install and the
// cloud install. Installs are serialised: both paths write the same table.
namespace CardCodeInstaller {

enum class Outcome {
    Installed,
    NameError,   // no path, or no "-" field in the name
    UnzipFailed, // copy or unzip failed or timed out (damaged zip, pulled stick), or
                 // the package is larger than a card code can be
    NoDatFile,
    CheckFailed, // the .dat file fails its checksum or is too large for one
    ParseFailed, // the code parser refuses the code
    LotMismatch, // the code is of another lot than expected
    DbFindFailed,
    NotNewer,    // the stored code of the lot is of the same or a later date
    DbSaveFailed,
};

struct Package
{
    QString path;          // the .zip
    QString workFolder;    // private, emptied before and after the install
    QString datPrefix;     // the .dat's name prefix; empty: any .dat
    std::optional<QString> expectedLot; // none: any lot
    // Given: the production date and the start of the validity. Otherwise
    // the code's last 8 characters ("yyyyMMdd") give the production date
    // and the parser's start date begins the validity.
    std::optional<QDate> produced;
    const char* logger = "main";
};

Outcome install(const Package& package);

// The second "-" field of the package's base name (its version, possibly
// empty); none when the name has no "-".
std::optional<QString> versionField(const QString& packagePath);

// Versions "V<n>.<n>..." compared number by number (V1.1.0 after V1.0.10;
// missing numbers count as 0). A version that does not read this way comes
// before every one that does. Negative, 0 or positive as a is older, equal
// or newer than b.
int compareVersions(const QString& a, const QString& b);

} // namespace CardCodeInstaller
