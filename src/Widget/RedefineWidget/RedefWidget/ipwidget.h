#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

// The IPv4 entry: four octet fields with dots between them, drawn as one
// strip with curved ends. Each octet is checked while typed; after a third
// digit the caret and the on-screen keyboard move to the next octet. Every
// change of any field is reported with the whole address.
class IpWidget : public QWidget
{
    Q_OBJECT

public:
    explicit IpWidget(QWidget* parent = nullptr);
    ~IpWidget() override;

    // Four non-empty parts separated by "." fill the fields unchecked;
    // anything else leaves them and logs "ip addr error:".
    void setIp(QString ip);
    // The four texts joined with ".", unchecked.
    QString getIp() const;
    void clear();
    void ClearInputFocus();

    QLineEdit* octet(int index) const; // 1..4

signals:
    void sigIpChange(QString ip);

private slots:
    void on_lineEdit_ip_1_textChanged(const QString& text);
    void on_lineEdit_ip_2_textChanged(const QString& text);
    void on_lineEdit_ip_3_textChanged(const QString& text);
    void on_lineEdit_ip_4_textChanged(const QString& text);

private:
    void advance(const QString& text, QLineEdit* from, QLineEdit* to);

    QFrame* m_frame = nullptr;
    QLineEdit* m_ip[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel* m_dots[3] = {nullptr, nullptr, nullptr};
};
