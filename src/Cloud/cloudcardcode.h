#pragma once

#include <QString>

// Card-code files delivered by the cloud library: the offer check before
// the download and the install of a downloaded file into QRCodeTable.
// Texts in errorInfo are the reasons the library receives.
namespace CloudCardCode {

// An offered card-code file, as the library describes it (UTF-8 decoded).
struct ItemOffer
{
    QString fileName;
    QString version;
    QString kitName;
    QString kitBatchNumber; // "Code" followed by the card lot
    QString releaseDate;    // "yyyy-MM-dd"
    int updateStatus = 0;
};

// True when the offered file is wanted; errorInfo is set only on false.
bool getIsDownloadItemFileState(const ItemOffer& offer, QString& errorInfo);

// The download has ended: installs the file on the global thread pool while
// the caller waits (its events keep running). errorInfo is always replaced.
bool updateItemFileToDatebase(const QString& itemFileName, const QString& releaseDate, QString& errorInfo);

// The install: unpack into the work folder, check the .dat file, parse its
// code and store it as its lot's row, never replacing a row of the same or
// a later production date and never storing a code the parser refuses or
// whose lot is not the offered one (CardCodeInstaller, shared with the
// stick install).
bool installQRCode(const QString& itemFilePath, const QString& releaseDate, QString& errorInfo);

} // namespace CloudCardCode
