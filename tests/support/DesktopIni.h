/*
 * Returns a complete settings file as one literal, for tests that need the stored state of an
 * instrument in use instead of an empty one. The text is fixed: there are no parameters, and each
 * call gives the same bytes. Some values belong together and should be changed together: MacAddr
 * stands in two groups with the same value, and PreviousPid begins with PidPrefix.
 */
#pragma once

// A settings file as an instrument in use holds it: the access codes of a
// desktop run's first start, and every group the settings pages, the links
// and the start-up store (about 3 KB).

#include <QByteArray>

namespace tqtest {

// Being inline, it can be included by several source files. The result refers to static data, so a
// caller that changes its copy gets a buffer of its own first.
inline QByteArray desktopIni()
{
    // The raw string takes each character as it stands, line breaks included, so a note or
    // indentation put between the delimiters would become part of the file. The text starts right
    // after the opening delimiter to avoid an empty first line. Languages is quoted because
    // QSettings takes an unquoted semicolon as the start of a comment.
    return QByteArrayLiteral(R"ini([AccessCode]
Basic=pbkdf2-sha256$10000$d73da7a8bba5506c2489805e9c938769$b0f5d4865840b57431bb1eff70efd4f5620daae5334c2be12b5a91ba9b2dff9b
Extended=pbkdf2-sha256$10000$a7ae476b3fd02bb7f3abdddd1d818715$73f76bedbf108091bbd1c2d60ef1810170e20ce63c6c2af75e3c19be6e1c7604
Page42=pbkdf2-sha256$10000$40c56dfeabe9102b857ff0509b3aa4ce$86b22dc4744054c482f41fc4ed746e7274c3d56148bf67c3e99d3191eb19bf43
Page46=pbkdf2-sha256$10000$4d9ddef83331bef17b48e8d35900ba41$ed655f124a8af70ca28cc3e44c19f8fba9b58d7607e74ab228421aef648bae87
Production1=pbkdf2-sha256$10000$f0a9b432b82ccc6a44cad4c066a39ea3$bcd73ce5491692b5c5cb2f884e0d8d306b805512670975d06683a96d2e25f65a
Production2=pbkdf2-sha256$10000$b7daff9dc66499dc284f99bb80b586e0$0af74c01be3d453889076c591824840d5ea28bb0361c4afdd8080422dcf058f0
Production3=pbkdf2-sha256$10000$8f87101e664333a17ea8e5cfefd41317$ceddb8267fa3d4530fbce41f2e1ae524265d4e26ffc4a97b8779fcfccb5a4f05

[AreaConfig]
CloudBussEnable=true
ConfigType=001-6000-00
Languages="CHN;EN;DE;ES;FRCA;FRFR;IT;TR;TH;RU;PTBR;CHT;AR"
LisEn=true
OtaEnable=true
PlexaEn=true
ServerAddr=cloud.example.org
ServerType=0
TimeSync=true
TimeZone=Europe/London
UpdateTiming=true
UploadResult=true
VarnelEdition=false
WifiEnable=true

[CloudService]
IsImportDb=false
NtpServers=ntp1.example.org, ntp2.example.org
PublicDns=114.114.114.114
ResetLogDate=2026-12-18
ServiceType=1
TestServiceIp=192.168.10.25
TestServicePort=8443
ZipName=
isUpgradeOk=false

[DeviceOption]
BloodExposureCalibrated=true
BloodExposureValue=80
CurLan=1
DateFmt=dd/MM/yyyy
MacAddr=02:1a:2b:3c:4d:5e
ProductDate=2026-03-02
Reset=false
SNcode=600001234567
SNcode_In=600009876543

[DustFilterReminder]
Initialized=true
ReplacedTime=2026-12-19T17:47:42Z

[Ethernet]
MacAddr=02:1a:2b:3c:4d:5e
gw=192.168.1.254
ip=192.168.1.20
ipMethodType=1
mask=255.255.255.0

[Lis]
ServerIP=192.168.10.20
ServerPort=5100

[Network]
NetworkPage=0

[Personalise]
FibUnit=g/L
FibUnitCoef=1
PidNumberType=0
PidPrefix=CLINIC-A
PidStartUpType=1
PreviousPid=CLINIC-A0041
ReminderFrequency=1
SampleReminder=true

[Plexa]
ServerIP=192.168.10.30
ServerPort=6000
bIsAuto=true
bIsUploadInvalid=false

[QC]
ACTMax=180
ACTMin=80
APTTMax=120.0
APTTMin=60.0
FibMax=4.00
FibMin=2.00
PTMax=20.0
PTMin=11.0
TTMax=25.0
TTMin=15.0

[SystemSetting]
AddVoiceValue=50
KbVoiceValue=50
LightValue=80
VoiceValue=50

[WIFI]
wifi_auto=1
wifi_sw=1
)ini");
}

} // namespace tqtest
