#pragma once

#include "Widget/Dialog/basedialog.h"

#include <QList>
#include <QStringList>

class IconButton;
class QFrame;
class QHideEvent;
class QLabel;
class TableFrame;

// The details of the wired card over the whole window: whether DHCP is
// chosen, the MAC address, the IP address, the mask and the gateway, as a
// two-column table of property and value. OK hides it; hiding empties the
// values.
class WiredNetworkDetailDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit WiredNetworkDetailDialog(QWidget* parent = nullptr);

    // The first five entries fill the value cells in order; a list of
    // fewer than five changes nothing.
    void setTableMessage(QStringList values);

    // The five value cells, in the order of the rows.
    const QList<QLabel*>& valueCells() const { return m_values; }

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_pushButton_OK_clicked();

private:
    QFrame* m_frame = nullptr;
    QLabel* m_title = nullptr;
    TableFrame* m_table = nullptr;
    IconButton* m_ok = nullptr;
    QList<QLabel*> m_values;
};
