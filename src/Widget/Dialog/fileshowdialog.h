#pragma once

#include "Widget/Dialog/basedialog.h"

#include <QList>
#include <QStringList>

class IconButton;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

// Browses the folders of the USB stick and picks a PNG picture. Every
// showing starts again at the stick's mount folder; ".." leads up again
// below it. After hiding, the opener reads the accepted flag and the picked
// picture's path.
class FileShowDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit FileShowDialog(QWidget* parent = nullptr);
    ~FileShowDialog() override;

    QStringList listDirFiles(QString path);
    bool isDir(QString path);
    void showFiles(QStringList names);
    QString changeToCurrentPath(QString name);
    void setRadioBtnStyle(QRadioButton* button);

    bool isAccepted() const { return m_flag; }
    QString currentPath() const { return m_currentPath; }
    QString stickPath() const { return m_udiskPath; }
    // The full path of the checked picture, empty when none is checked.
    QString selectedFile() const;
    QList<QRadioButton*> entries() const { return m_buttons; }

public slots:
    void readUdiskFiles();
    void onRadioToggled(bool checked);

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setRadioBtnPngStyle(QRadioButton* button);
    void setRadioBtnDirStyle(QRadioButton* button);
    static bool isPicture(const QString& name);
    // The path, links followed, still lies on the stick.
    bool staysOnStick(const QString& path) const;
    QString entryPath(const QString& name) const;

    QLabel* m_title = nullptr;
    QListWidget* m_list = nullptr;
    IconButton* m_cancel = nullptr;
    IconButton* m_ok = nullptr;
    QList<QRadioButton*> m_buttons;
    QList<QListWidgetItem*> m_items;
    QString m_udiskPath;
    QString m_currentPath;
};
