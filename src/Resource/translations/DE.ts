<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="zh_CN">
<context>
    <name>AboutInformationWidget</name>
    <message>
        <source>关于信息</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>仪器名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>四通道全自动凝血分析仪 </source>
        <translation>Automatischer Gerinnungsanalysator</translation>
    </message>
    <message>
        <source>仪器类型</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Softwareversion</translation>
    </message>
    <message>
        <source>4G库版本</source>
        <translation>4G-Bibl.-Version</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Firmwareversion</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>SN</translation>
    </message>
</context>
<context>
    <name>AddAntiBloodWidget</name>
    <message>
        <source>上一步</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Test starten</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Zeitüberschreitung beim Probenauftrag. Karte entnehmen und erneut versuchen oder neue Testkarte verwenden</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Vollblut bis zur Markierung des Antikoagulans-Röhrchens einfüllen und durch Umdrehen mischen</translation>
    </message>
    <message>
        <source>②请加入100μL全血样本</source>
        <translation>② 100 μL Vollblutprobe auftragen</translation>
    </message>
    <message>
        <source>①采集静脉血 ≥600 μL，并于 30 s 内转移 500 μL 至配备的 EDTA-K2 抗凝采血管中，随即上下颠倒混匀 10 次。</source>
        <translation>① Mind. 600 μL venöses Blut entnehmen, innerhalb von 30 s 500 μL in das mitgelieferte EDTA-K2-Röhrchen überführen und sofort 10-mal über Kopf mischen.</translation>
    </message>
    <message>
        <source>②使用移液器吸取 100 μL 抗凝血加入到稀释液中，上下颠倒混匀 10 次。</source>
        <translation>② Mit einer Pipette 100 μL antikoaguliertes Blut in die Verdünnungslösung geben und 10-mal über Kopf mischen.</translation>
    </message>
    <message>
        <source>③用移液枪吸取100 μL样本，悬空滴加至检测卡内孔，点击开始检测。</source>
        <translation>③ Mit einer Pipette 100 μL Probe berührungsfrei in die innere Öffnung der Testkarte tropfen, dann auf „Test starten“ tippen.</translation>
    </message>
</context>
<context>
    <name>AddFibWidget</name>
    <message>
        <source>上一步</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Test starten</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Zeitüberschreitung beim Probenauftrag. Karte entnehmen und erneut versuchen oder neue Testkarte verwenden</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Vollblut bis zur Markierung des Antikoagulans-Röhrchens einfüllen und durch Umdrehen mischen</translation>
    </message>
    <message>
        <source>②取 200μL 全血样本置于稀释液管中，上下颠倒混匀</source>
        <translation>② 200 μL Vollblutprobe in das Verdünnungsröhrchen geben und durch Umdrehen mischen</translation>
    </message>
    <message>
        <source>③请加入 100μL 稀释后的全血样本</source>
        <translation>③ 100 μL verdünnte Vollblutprobe auftragen</translation>
    </message>
</context>
<context>
    <name>AddNetworkDialog</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Wi-Fi-Namen eingeben.</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Wi-Fi-Passwort eingeben.</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Verbindung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>正在连接中...</source>
        <translation>Verbindung wird hergestellt…</translation>
    </message>
</context>
<context>
    <name>AddSampleWidget</name>
    <message>
        <source>①请拔掉针头
     排出气泡</source>
        <translation>① Kanüle entfernen
     und Luftblasen ausstoßen</translation>
    </message>
    <message>
        <source>②请在采血后30s内
    悬空滴加足量样本</source>
        <translation>② Binnen 30 s nach Entnahme
    genug Probe berührungsfrei auftropfen</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Test starten</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Zeitüberschreitung beim Probenauftrag. Karte entnehmen und erneut versuchen oder neue Testkarte verwenden</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Restzeit</translation>
    </message>
</context>
<context>
    <name>AddSampleWindow</name>
    <message>
        <source>样本准备</source>
        <translation>Probenvorbereitung</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Probenart</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Tiername</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenancePasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>请输入高级维护密码</source>
        <translation>Service-Passwort eingeben.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenanceWidget</name>
    <message>
        <source>高级维护</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>云服务测试</source>
        <translation>Cloud-Test</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Werkseinstellungen</translation>
    </message>
    <message>
        <source>屏幕校准</source>
        <translation>Touch-Kalibr.</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Daten importieren</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Basisparameter</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Heiztest</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Regionskonfig.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>AgingWidget</name>
    <message>
        <source>常温老化</source>
        <translation>Alterung
Raumtemp.</translation>
    </message>
    <message>
        <source>高温老化</source>
        <translation>Alterung
Hochtemp.</translation>
    </message>
</context>
<context>
    <name>AreaConfig</name>
    <message>
        <source>未找到区域配置文件</source>
        <translation>Regionale Konfigurationsdatei nicht gefunden</translation>
    </message>
    <message>
        <source>无法打开配置文件</source>
        <translation>Konfigurationsdatei lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>读取配置文件失败</source>
        <translation>Konfigurationsdatei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>配置数据解密失败</source>
        <translation>Konfigurationsdaten konnten nicht entschlüsselt werden</translation>
    </message>
    <message>
        <source>配置文件CRC校验失败</source>
        <translation>CRC-Prüfung der Konfigurationsdatei fehlgeschlagen</translation>
    </message>
    <message>
        <source>区域配置包含无法保存的字符</source>
        <translation>Regionale Konfiguration enthält nicht speicherbare Zeichen</translation>
    </message>
    <message>
        <source>仪器配置编号为空</source>
        <translation>Die Konfigurationsnummer des Geräts ist leer.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB-Stick nicht gefunden. Bitte einstecken und erneut versuchen.</translation>
    </message>
    <message>
        <source>解压区域配置文件失败</source>
        <translation>Regionale Konfigurationsdatei konnte nicht entpackt werden</translation>
    </message>
    <message>
        <source>复制logo文件失败</source>
        <translation>Logo-Datei konnte nicht kopiert werden</translation>
    </message>
</context>
<context>
    <name>AreaConfigWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Regionskonfig.</translation>
    </message>
    <message>
        <source>配置编号</source>
        <translation>Konfig.-Nr.</translation>
    </message>
    <message>
        <source>服务器</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>中国大陆</source>
        <translation>Festlandchina</translation>
    </message>
    <message>
        <source>国外</source>
        <translation>Ausland</translation>
    </message>
    <message>
        <source>时间同步</source>
        <translation>Zeitsynchronisation</translation>
    </message>
    <message>
        <source>Wi-Fi功能</source>
        <translation>Wi-Fi-Funktion</translation>
    </message>
    <message>
        <source>Plexa功能</source>
        <translation>Plexa</translation>
    </message>
    <message>
        <source>Lis功能</source>
        <translation>LIS</translation>
    </message>
    <message>
        <source>云平台业务</source>
        <translation>Cloud-Dienste</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>Fern-Update</translation>
    </message>
    <message>
        <source>时序更新</source>
        <translation>Timing-Update</translation>
    </message>
    <message>
        <source>检测数据上报</source>
        <translation>Upload der Testdaten</translation>
    </message>
    <message>
        <source>Varnel定制</source>
        <translation>Varnel-Anpassung</translation>
    </message>
</context>
<context>
    <name>BloodTypeAlgoThread</name>
    <message>
        <source>血型检测拍照失败</source>
        <translation>Blutgruppentest: Bildaufnahme fehlgeschlagen.</translation>
    </message>
    <message>
        <source>血型检测采样数据格式错误</source>
        <translation>Blutgruppentest: Messdaten haben ein falsches Format.</translation>
    </message>
    <message>
        <source>血型检测采样数据接收超时</source>
        <translation>Blutgruppentest: Zeitüberschreitung beim Empfang der Messdaten.</translation>
    </message>
    <message>
        <source>血型检测拍照超时</source>
        <translation>Blutgruppentest: Zeitüberschreitung bei der Bildaufnahme.</translation>
    </message>
    <message>
        <source>血型检测图像保存失败</source>
        <translation>Bild des Blutgruppentests konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>血型算法执行超时</source>
        <translation>Zeitüberschreitung beim Blutgruppen-Algorithmus.</translation>
    </message>
    <message>
        <source>血型算法执行失败</source>
        <translation>Blutgruppen-Algorithmus fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>BootWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Gerät wird initialisiert…</translation>
    </message>
</context>
<context>
    <name>CardInfoCheckWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>检测卡信息校验中</source>
        <translation>Testkarte wird geprüft</translation>
    </message>
    <message>
        <source>二维码解析错误
 请拔卡重试或更换检测卡</source>
        <translation>Code nicht lesbar
Karte entnehmen und erneut versuchen oder neue Testkarte verwenden</translation>
    </message>
    <message>
        <source>血型检测定位图获取失败，请拔卡重试</source>
        <translation>Das Positionsbild für den Blutgruppentest wurde nicht erfasst. Karte entnehmen und erneut versuchen</translation>
    </message>
    <message>
        <source>当前试剂已过期XX天。
如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?</source>
        <translation>Das Reagenz ist abgelaufen (Tage seit Ablauf: XX).
Bei weiterer Verwendung sind die Ergebnisse nicht gewährleistet. Fortfahren?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Die Testkarte ist abgelaufen
Bitte eine gültige Testkarte verwenden</translation>
    </message>
    <message>
        <source>此卡为自检卡，请插入检测卡</source>
        <translation>Dies ist eine Selbsttestkarte. Bitte eine Testkarte einstecken</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Blutgruppe</translation>
    </message>
</context>
<context>
    <name>CloudServerSettingWidget</name>
    <message>
        <source>云服务测试</source>
        <translation>Cloud-Test</translation>
    </message>
    <message>
        <source>启用云服务器</source>
        <translation>Cloud-Server aktivieren</translation>
    </message>
    <message>
        <source>启用测试服务器</source>
        <translation>Testserver aktivieren</translation>
    </message>
    <message>
        <source>信号强度</source>
        <translation>Signalstärke</translation>
    </message>
    <message>
        <source>Ping状态</source>
        <translation>Ping-Status</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
</context>
<context>
    <name>ColorChkWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>DailyMaintenanceWidget</name>
    <message>
        <source>日常维护</source>
        <translation>Wartung</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>自检</source>
        <translation>Selbsttest</translation>
    </message>
    <message>
        <source>正在查找U盘,请稍候...</source>
        <translation>USB-Stick wird gesucht…</translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>生产日期</source>
        <translation>Herst.-Datum</translation>
    </message>
</context>
<context>
    <name>DustFilterReminderDialog</name>
    <message>
        <source>稍后</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>已更换</source>
        <translation>Gewechselt</translation>
    </message>
    <message>
        <source>防尘棉到期提醒</source>
        <translation>Staubfilterwechsel fällig</translation>
    </message>
    <message>
        <source>防尘棉已超过30天未更换，请及时更换防尘棉。</source>
        <translation>Der Staubfilter wurde seit über 30 Tagen nicht gewechselt. Bitte zeitnah wechseln.</translation>
    </message>
</context>
<context>
    <name>EditDoctorDialog</name>
    <message>
        <source>编辑</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Bitte den Namen des Tierarztes eingeben</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Labortierarzt</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Behandelnder Tierarzt</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ElecUart</name>
    <message>
        <source>设备正在升级，请勿断电...</source>
        <translation>Update läuft. Nicht ausschalten…</translation>
    </message>
</context>
<context>
    <name>ExportWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Daten exportieren</translation>
    </message>
    <message>
        <source>请选择导出数据</source>
        <translation>Daten auswählen.</translation>
    </message>
    <message>
        <source> 测试数据</source>
        <translation> Testdaten</translation>
    </message>
    <message>
        <source> 质控数据</source>
        <translation> QC-Daten</translation>
    </message>
    <message>
        <source> 自检数据</source>
        <translation> Selbsttestdaten</translation>
    </message>
    <message>
        <source> 数据库</source>
        <translation> Datenbank</translation>
    </message>
    <message>
        <source> 日志</source>
        <translation> Protokoll</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Endzeit</translation>
    </message>
</context>
<context>
    <name>ExportingDialog</name>
    <message>
        <source>正在导出</source>
        <translation>Export läuft</translation>
    </message>
    <message>
        <source>正在导出，请稍候...</source>
        <translation>Export läuft…</translation>
    </message>
</context>
<context>
    <name>FileShowDialog</name>
    <message>
        <source>选择文件</source>
        <translation>Datei auswählen</translation>
    </message>
</context>
<context>
    <name>HeatTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Heiztest</translation>
    </message>
    <message>
        <source>温控测试</source>
        <translation>Temperaturtest</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>热学温度</source>
        <translation>Thermische Temp.</translation>
    </message>
</context>
<context>
    <name>HeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Aufheizen</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Proben-ID</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Probenart</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Tiername</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Tierart</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kartencharge</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Zeitüberschreitung beim Aufheizen. Karte entnehmen und erneut versuchen oder Kundendienst kontaktieren</translation>
    </message>
</context>
<context>
    <name>HospitalInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>地    址</source>
        <translation>Adresse</translation>
    </message>
</context>
<context>
    <name>ImportSelectDialog</name>
    <message>
        <source>选择导入类型</source>
        <translation>Importdaten auswählen.</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Daten importieren</translation>
    </message>
    <message>
        <source>导入定标</source>
        <translation>Kalibrierung importieren</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Nicht ausschalten und USB-Stick nicht entfernen.</translation>
    </message>
</context>
<context>
    <name>ImportingDialog</name>
    <message>
        <source>正在导入</source>
        <translation>Import läuft…</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Nicht ausschalten und USB-Stick nicht entfernen.</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>InputPidWidget</name>
    <message>
        <source>样本编号</source>
        <translation>Proben-ID</translation>
    </message>
    <message>
        <source>请输入样本编号</source>
        <translation>Bitte Proben-ID eingeben</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Tiername</translation>
    </message>
    <message>
        <source>宠物性别</source>
        <translation>Geschlecht</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Männlich</translation>
    </message>
    <message>
        <source>雄性（已绝育）</source>
        <translation>Männlich (kastriert)</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Weiblich</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Weiblich (kastriert)</translation>
    </message>
    <message>
        <source>宠物年龄</source>
        <translation>Alter</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>周</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>天</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>Test:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>Probenart:</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Tierart</translation>
    </message>
    <message>
        <source>请选择动物种类</source>
        <translation>Bitte Tierart auswählen</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Katze</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Hund</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Pferd</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>样本编号输入错误，不能全部为0</source>
        <translation>Ungültige Proben-ID: darf nicht nur aus Nullen bestehen</translation>
    </message>
</context>
<context>
    <name>InsertCardWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Testkarte einstecken</translation>
    </message>
    <message>
        <source>*请插入检测卡后采集样本，“滴”声后，插卡成功</source>
        <translation>*Testkarte vor der Probenentnahme einstecken; der Signalton bestätigt, dass die Karte sitzt</translation>
    </message>
</context>
<context>
    <name>InstallCodeThread</name>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB-Stick nicht gefunden. Bitte einstecken und erneut versuchen.</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>Kalibrierdatei nicht gefunden.</translation>
    </message>
    <message>
        <source>定标文件名错误</source>
        <translation>Name der Kalibrierdatei fehlerhaft.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Import erfolgreich. Das Gerät wird neu gestartet.</translation>
    </message>
    <message>
        <source>解压定标文件失败</source>
        <translation>Kalibrierdatei konnte nicht entpackt werden.</translation>
    </message>
    <message>
        <source>定标压缩文件错误</source>
        <translation>Komprimierte Kalibrierdatei fehlerhaft.</translation>
    </message>
    <message>
        <source>定标文件错误</source>
        <translation>Kalibrierdatei fehlerhaft.</translation>
    </message>
    <message>
        <source>数据库操作错误</source>
        <translation>Fehler bei Datenbankvorgang.</translation>
    </message>
    <message>
        <source>定标文件版本低，无法导入</source>
        <translation>Import fehlgeschlagen – Version der Kalibrierdatei zu alt.</translation>
    </message>
</context>
<context>
    <name>IpWidget</name>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>ItemWidget</name>
    <message>
        <source>凝血四项</source>
        <translation>Gerinnung 4</translation>
    </message>
</context>
<context>
    <name>LisThread</name>
    <message>
        <source>检测结果无效，无法上传LIS</source>
        <translation>Ungültige Testergebnisse können nicht an das LIS gesendet werden.</translation>
    </message>
    <message>
        <source>上传LIS失败</source>
        <translation>Senden an LIS fehlgeschlagen</translation>
    </message>
    <message>
        <source>上传LIS成功</source>
        <translation>An LIS gesendet.</translation>
    </message>
    <message>
        <source>LIS拒绝了结果，将再次发送</source>
        <translation>Das LIS hat das Ergebnis abgelehnt; es wird erneut gesendet.</translation>
    </message>
    <message>
        <source>LIS尚未确认结果，将再次发送</source>
        <translation>Das LIS hat das Ergebnis noch nicht bestätigt; es wird erneut gesendet.</translation>
    </message>
</context>
<context>
    <name>ListSettingWidget</name>
    <message>
        <source>LIS设置</source>
        <translation>LIS-Einstellungen</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>IP-Adresse eingeben.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>(1~65534)</source>
        <translation>(1~65534)</translation>
    </message>
    <message>
        <source>请输入端口</source>
        <translation>Port eingeben.</translation>
    </message>
</context>
<context>
    <name>McuParamWidget</name>
    <message>
        <source>LED1亮度</source>
        <translation>Helligkeit LED 1</translation>
    </message>
    <message>
        <source>LED2亮度</source>
        <translation>Helligkeit LED 2</translation>
    </message>
    <message>
        <source>LED3亮度</source>
        <translation>Helligkeit LED 3</translation>
    </message>
    <message>
        <source>LED4亮度</source>
        <translation>Helligkeit LED 4</translation>
    </message>
    <message>
        <source>LED5亮度</source>
        <translation>Helligkeit LED 5</translation>
    </message>
    <message>
        <source>LED6亮度</source>
        <translation>Helligkeit LED 6</translation>
    </message>
    <message>
        <source>LED7亮度</source>
        <translation>Helligkeit LED 7</translation>
    </message>
    <message>
        <source>LED8亮度</source>
        <translation>Helligkeit LED 8</translation>
    </message>
    <message>
        <source>LED9亮度</source>
        <translation>Helligkeit LED 9</translation>
    </message>
    <message>
        <source>LED10亮度</source>
        <translation>Helligkeit LED 10</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Basisparameter</translation>
    </message>
    <message>
        <source>泵参数</source>
        <translation>Pumpenparameter</translation>
    </message>
    <message>
        <source>泵1周期</source>
        <translation>Zyklus Pumpe 1</translation>
    </message>
    <message>
        <source>泵2周期</source>
        <translation>Zyklus Pumpe 2</translation>
    </message>
    <message>
        <source>泵3周期</source>
        <translation>Zyklus Pumpe 3</translation>
    </message>
    <message>
        <source>泵4周期</source>
        <translation>Zyklus Pumpe 4</translation>
    </message>
    <message>
        <source>LED参数</source>
        <translation>LED-Parameter</translation>
    </message>
</context>
<context>
    <name>NewCalendarWidget</name>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>So.</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>Mo.</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>Di.</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Mi.</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Do.</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Fr.</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>Sa.</translation>
    </message>
    <message>
        <source>一月</source>
        <translation>Jan.</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>Feb.</translation>
    </message>
    <message>
        <source>三月</source>
        <translation>März</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>Apr.</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>八月</source>
        <translation>Aug.</translation>
    </message>
    <message>
        <source>九月</source>
        <translation>Sep.</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>Okt.</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>Nov.</translation>
    </message>
    <message>
        <source>十二月</source>
        <translation>Dez.</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Endzeit</translation>
    </message>
</context>
<context>
    <name>NewDoctorDialog</name>
    <message>
        <source>新增</source>
        <translation>Tierarzt hinzufügen</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Bitte den Namen des Tierarztes eingeben</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Labortierarzt</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Behandelnder Tierarzt</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OKInformationDialog</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ParamCaliWidget</name>
    <message>
        <source>压力校准</source>
        <translation>Druckkalibrierung</translation>
    </message>
    <message>
        <source>NTC校准</source>
        <translation>NTC-Kalibrierung</translation>
    </message>
    <message>
        <source>LED校准</source>
        <translation>LED-Kalibrierung</translation>
    </message>
    <message>
        <source>泵周期校准</source>
        <translation>Pumpenzyklus-Kalibrierung</translation>
    </message>
</context>
<context>
    <name>ParamCheckWidget</name>
    <message>
        <source>常温压力检验</source>
        <translation>Druckprüfung Raumtemp.</translation>
    </message>
    <message>
        <source>高温压力检验</source>
        <translation>Druckprüfung Hochtemp.</translation>
    </message>
    <message>
        <source>NTC检验</source>
        <translation>NTC-Prüfung</translation>
    </message>
    <message>
        <source>LED检验</source>
        <translation>LED-Prüfung</translation>
    </message>
    <message>
        <source>泵周期检验</source>
        <translation>Pumpenzyklus-Prüfung</translation>
    </message>
</context>
<context>
    <name>PersonaliseWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Präferenzen</translation>
    </message>
    <message>
        <source>样本编号规则</source>
        <translation>Proben-ID-Regeln</translation>
    </message>
    <message>
        <source>样本编号录入方式</source>
        <translation>Eingabe der Proben-ID</translation>
    </message>
    <message>
        <source>自动递增</source>
        <translation>Autom. fortlaufend</translation>
    </message>
    <message>
        <source>手动输入</source>
        <translation>Manuelle Eingabe</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>开机后下一个样本编号</source>
        <translation>Nächste Proben-ID nach Start</translation>
    </message>
    <message>
        <source>开机继续关机前的样本编号</source>
        <translation>Proben-ID von vor dem
Ausschalten fortsetzen</translation>
    </message>
    <message>
        <source>FIB单位</source>
        <translation>FIB-Einheit</translation>
    </message>
    <message>
        <source>g/L</source>
        <translation>g/L</translation>
    </message>
    <message>
        <source>mg/dL</source>
        <translation>mg/dL</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Ref.-Bereich</translation>
    </message>
    <message>
        <source>加样提醒</source>
        <translation>Erinnerung Probenauftrag</translation>
    </message>
    <message>
        <source>提醒频次</source>
        <translation>Erinnerungsintervall</translation>
    </message>
    <message>
        <source>2.5分钟</source>
        <translation>2,5&#xa0;min</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5&#xa0;min</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10&#xa0;min</translation>
    </message>
</context>
<context>
    <name>PlexaSettingWidget</name>
    <message>
        <source>Plexa设置</source>
        <translation>Plexa</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Verbindungsart</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>IP-Adresse eingeben.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>(5001~65535)</source>
        <translation>(5001~65535)</translation>
    </message>
    <message>
        <source>请输入端口</source>
        <translation>Port eingeben.</translation>
    </message>
    <message>
        <source>无效数据上传Plexa</source>
        <translation>Ungültige Daten an Plexa senden</translation>
    </message>
</context>
<context>
    <name>ProductionMain</name>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>QCAddSampleWidget</name>
    <message>
        <source>请加入质控品</source>
        <translation>QC-Material auftragen.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC-Charge</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kartencharge</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Test starten</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Zeitüberschreitung beim Probenauftrag. Karte entnehmen und erneut versuchen oder neue Testkarte verwenden</translation>
    </message>
</context>
<context>
    <name>QCCardInfoCheckWidget</name>
    <message>
        <source>暂不支持血型质控，请更换凝血检测卡</source>
        <translation>Blutgruppen-QC wird noch nicht unterstützt. Bitte eine Gerinnungs-Testkarte verwenden.</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Die Testkarte ist abgelaufen
Bitte eine gültige Testkarte verwenden</translation>
    </message>
</context>
<context>
    <name>QCHeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Aufheizen</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC-Charge</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kartencharge</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Zeitüberschreitung beim Aufheizen. Karte entnehmen und erneut versuchen oder Kundendienst kontaktieren</translation>
    </message>
</context>
<context>
    <name>QCInputInformationWidget</name>
    <message>
        <source>质控设置</source>
        <translation>QC-Einstellungen</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC-Charge</translation>
    </message>
    <message>
        <source>请输入质控品批号</source>
        <translation>QC-Charge eingeben.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kartencharge</translation>
    </message>
    <message>
        <source>质控品水平</source>
        <translation>QC-Level</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Untergrenze</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Obergrenze</translation>
    </message>
    <message>
        <source>aPTT</source>
        <translation>aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT下限</source>
        <translation>aPTT-Untergrenze eingeben</translation>
    </message>
    <message>
        <source>请输入aPTT上限</source>
        <translation>aPTT-Obergrenze eingeben</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>PT</source>
        <translation>PT</translation>
    </message>
    <message>
        <source>请输入PT下限</source>
        <translation>PT-Untergrenze eingeben</translation>
    </message>
    <message>
        <source>请输入PT上限</source>
        <translation>PT-Obergrenze eingeben</translation>
    </message>
    <message>
        <source>FIB</source>
        <translation>FIB</translation>
    </message>
    <message>
        <source>请输入FIB下限</source>
        <translation>FIB-Untergrenze eingeben</translation>
    </message>
    <message>
        <source>请输入FIB上限</source>
        <translation>FIB-Obergrenze eingeben</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>TT</translation>
    </message>
    <message>
        <source>请输入TT下限</source>
        <translation>TT-Untergrenze eingeben</translation>
    </message>
    <message>
        <source>请输入TT上限</source>
        <translation>TT-Obergrenze eingeben</translation>
    </message>
    <message>
        <source>请输入ACT下限</source>
        <translation>ACT-Untergrenze eingeben</translation>
    </message>
    <message>
        <source>请输入ACT上限</source>
        <translation>ACT-Obergrenze eingeben</translation>
    </message>
    <message>
        <source>质控品批号不存在</source>
        <translation>Die QC-Charge existiert nicht.</translation>
    </message>
    <message>
        <source>质控品水平和批次不一致</source>
        <translation>QC-Level und Charge stimmen nicht überein.</translation>
    </message>
    <message>
        <source>FIB上下限必须为非负整数</source>
        <translation>FIB-Ober- und Untergrenze müssen nichtnegative ganze Zahlen sein.</translation>
    </message>
    <message>
        <source>FIB上下限最多保留两位小数</source>
        <translation>FIB-Ober- und Untergrenze: höchstens zwei Nachkommastellen.</translation>
    </message>
</context>
<context>
    <name>QCQueryWidget</name>
    <message>
        <source>查询</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Gerinnung 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Gerinnung 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Gerinnung 4</translation>
    </message>
</context>
<context>
    <name>QCResultDetailWidget</name>
    <message>
        <source>质控结果</source>
        <translation>QC-Ergebnis</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC-Charge</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kartencharge</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Testzeit</translation>
    </message>
</context>
<context>
    <name>QCResultWidget</name>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
</context>
<context>
    <name>QCTestInsertCardWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Testkarte einstecken</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Test wirklich abbrechen?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QCTestResultWidget</name>
    <message>
        <source>质控结果</source>
        <translation>QC-Ergebnis</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC-Charge</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kartencharge</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Testzeit</translation>
    </message>
</context>
<context>
    <name>QCTestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Test läuft</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>Der vorherige Test ist noch nicht beendet. Bitte später erneut versuchen</translation>
    </message>
</context>
<context>
    <name>QCqueryResultsWidget</name>
    <message>
        <source>查询</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>国际日期变更线西</source>
        <translation>Westlich der internationalen Datumsgrenze</translation>
    </message>
    <message>
        <source>中途岛，萨摩亚群岛</source>
        <translation>Midwayinseln, Samoa</translation>
    </message>
    <message>
        <source>夏威夷</source>
        <translation>Hawaii</translation>
    </message>
    <message>
        <source>阿拉斯加</source>
        <translation>Alaska</translation>
    </message>
    <message>
        <source>太平洋时间(美国和加拿大)，蒂华纳</source>
        <translation>Pacific Time (USA und Kanada), Tijuana</translation>
    </message>
    <message>
        <source>山地时间(美国和加拿大)</source>
        <translation>Mountain Time (USA und Kanada)</translation>
    </message>
    <message>
        <source>中部时间(美国和加拿大)，墨西哥城</source>
        <translation>Central Time (USA und Kanada), Mexiko-Stadt</translation>
    </message>
    <message>
        <source>东部时间(美国和加拿大)，波哥大，利马</source>
        <translation>Eastern Time (USA und Kanada), Bogotá, Lima</translation>
    </message>
    <message>
        <source>大西洋时间(加拿大)，加拉加斯，拉巴斯</source>
        <translation>Atlantic Time (Kanada), Caracas, La Paz</translation>
    </message>
    <message>
        <source>纽芬兰</source>
        <translation>Neufundland</translation>
    </message>
    <message>
        <source>巴西利亚，布宜诺斯艾利斯，乔治敦</source>
        <translation>Brasília, Buenos Aires, Georgetown</translation>
    </message>
    <message>
        <source>中大西洋</source>
        <translation>Mittelatlantik</translation>
    </message>
    <message>
        <source>亚速尔群岛，佛得角群岛</source>
        <translation>Azoren, Kapverdische Inseln</translation>
    </message>
    <message>
        <source>都柏林，爱丁堡，伦敦，里斯本</source>
        <translation>Dublin, Edinburgh, London, Lissabon</translation>
    </message>
    <message>
        <source>阿姆斯特丹，柏林，罗马，巴黎，马德里</source>
        <translation>Amsterdam, Berlin, Rom, Paris, Madrid</translation>
    </message>
    <message>
        <source>雅典，伊斯坦布尔，开罗，赫尔辛基</source>
        <translation>Athen, Istanbul, Kairo, Helsinki</translation>
    </message>
    <message>
        <source>莫斯科，圣彼得堡，内罗毕，科威特，利雅得</source>
        <translation>Moskau, Sankt Petersburg, Nairobi, Kuwait-Stadt, Riad</translation>
    </message>
    <message>
        <source>德黑兰</source>
        <translation>Teheran</translation>
    </message>
    <message>
        <source>阿布扎比，巴库，马斯喀特，第比利斯</source>
        <translation>Abu Dhabi, Baku, Maskat, Tiflis</translation>
    </message>
    <message>
        <source>喀布尔</source>
        <translation>Kabul</translation>
    </message>
    <message>
        <source>伊斯兰堡，卡拉奇，塔什干</source>
        <translation>Islamabad, Karatschi, Taschkent</translation>
    </message>
    <message>
        <source>钦奈，加尔各答，孟买，新德里</source>
        <translation>Chennai, Kolkata, Mumbai, Neu-Delhi</translation>
    </message>
    <message>
        <source>加德满都</source>
        <translation>Kathmandu</translation>
    </message>
    <message>
        <source>阿拉木图，达卡，新西伯利亚</source>
        <translation>Almaty, Dhaka, Nowosibirsk</translation>
    </message>
    <message>
        <source>仰光</source>
        <translation>Yangon</translation>
    </message>
    <message>
        <source>曼谷，河内，雅加达</source>
        <translation>Bangkok, Hanoi, Jakarta</translation>
    </message>
    <message>
        <source>北京，重庆，香港特别行政区，乌鲁木齐</source>
        <translation>Peking, Chongqing, Hongkong (SAR), Ürümqi</translation>
    </message>
    <message>
        <source>东京，首尔，大阪，札幌，雅库茨克</source>
        <translation>Tokio, Seoul, Osaka, Sapporo, Jakutsk</translation>
    </message>
    <message>
        <source>阿德莱德，达尔文</source>
        <translation>Adelaide, Darwin</translation>
    </message>
    <message>
        <source>堪培拉，关岛，墨尔本，悉尼，海参崴</source>
        <translation>Canberra, Guam, Melbourne, Sydney, Wladiwostok</translation>
    </message>
    <message>
        <source>马加丹，所罗门群岛，新喀里多尼亚</source>
        <translation>Magadan, Salomonen, Neukaledonien</translation>
    </message>
    <message>
        <source>奥克兰，惠灵顿，斐济，马绍尔群岛</source>
        <translation>Auckland, Wellington, Fidschi, Marshallinseln</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>测试已结束，请及时拔卡</source>
        <translation>Der Test ist beendet. Bitte die Testkarte zeitnah entnehmen.</translation>
    </message>
    <message>
        <source>DEA1.1+型</source>
        <translation>DEA1.1+</translation>
    </message>
    <message>
        <source>DEA1.1-型</source>
        <translation>DEA1.1-</translation>
    </message>
    <message>
        <source>A型</source>
        <translation>Typ A</translation>
    </message>
    <message>
        <source>B型</source>
        <translation>Typ B</translation>
    </message>
    <message>
        <source>AB型</source>
        <translation>Typ AB</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>Ungültig</translation>
    </message>
    <message>
        <source>仪器重启中，请稍侯...</source>
        <translation>Gerät wird neu gestartet…</translation>
    </message>
    <message>
        <source>泵组件电压异常</source>
        <translation>Pumpenspannung fehlerhaft</translation>
    </message>
    <message>
        <source>光学组件采样差值异常</source>
        <translation>Optische Messdifferenz außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>开机压力异常</source>
        <translation>Einschaltdruck fehlerhaft</translation>
    </message>
    <message>
        <source>内置二维码解码错误</source>
        <translation>Interner Code nicht decodierbar</translation>
    </message>
    <message>
        <source>上下位机通讯异常</source>
        <translation>Kommunikation mit der Steuerplatine fehlgeschlagen</translation>
    </message>
    <message>
        <source>状态灯通讯异常</source>
        <translation>Kommunikation mit der Statusleuchte fehlgeschlagen</translation>
    </message>
    <message>
        <source>加热组件获取温度超出范围</source>
        <translation>Temperatur der Heizung außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>读取环境参数错误</source>
        <translation>Fehler beim Lesen der Umgebungswerte</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Hund</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Katze</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Pferd</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>犬</source>
        <translation>Hund</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Männlich</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Weiblich</translation>
    </message>
    <message>
        <source>已绝育</source>
        <translation>kastriert</translation>
    </message>
    <message>
        <source>雄性(已绝育)</source>
        <translation>Männlich (kastriert)</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Weiblich (kastriert)</translation>
    </message>
    <message>
        <source>活化部分凝血活酶时间</source>
        <translation>Aktivierte partielle Thromboplastinzeit</translation>
    </message>
    <message>
        <source>凝血酶原时间</source>
        <translation>Prothrombinzeit</translation>
    </message>
    <message>
        <source>纤维蛋白原</source>
        <translation>Fibrinogen</translation>
    </message>
    <message>
        <source>凝血酶时间</source>
        <translation>Thrombinzeit</translation>
    </message>
    <message>
        <source>活化凝血时间</source>
        <translation>Aktivierte Gerinnungszeit</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Gerät wird initialisiert…</translation>
    </message>
    <message>
        <source>attending</source>
        <translation>attending</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Behandelnder Tierarzt</translation>
    </message>
    <message>
        <source>laboratory</source>
        <translation>laboratory</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Labortierarzt</translation>
    </message>
    <message>
        <source>数据加密密钥文件缺失或无法读取</source>
        <translation>Schlüsseldatei fehlt oder ist nicht lesbar</translation>
    </message>
    <message>
        <source>凝血平台</source>
        <translation>Gerinnungsplattform</translation>
    </message>
    <message>
        <source>抗凝全血</source>
        <translation>Antikoaguliertes Vollblut</translation>
    </message>
    <message>
        <source>新鲜全血</source>
        <translation>Frisches Vollblut</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Serum</translation>
    </message>
    <message>
        <source>故障编号</source>
        <translation>Fehlercode</translation>
    </message>
    <message>
        <source>故障描述</source>
        <translation>Fehlerbeschreibung</translation>
    </message>
    <message>
        <source>触发时间</source>
        <translation>Zeitpunkt</translation>
    </message>
    <message>
        <source>仪器发生故障,请重启仪器清除故障?</source>
        <translation>Ein Gerätefehler ist aufgetreten. Gerät neu starten, um den Fehler zu beheben?</translation>
    </message>
    <message>
        <source>自检卡压力值异常</source>
        <translation>Druckwert der Selbsttestkarte fehlerhaft</translation>
    </message>
    <message>
        <source>自检卡反射值超出范围</source>
        <translation>Reflexionswert der Selbsttestkarte außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>自检卡二维码解析错误</source>
        <translation>Code der Selbsttestkarte nicht lesbar</translation>
    </message>
    <message>
        <source>加热组件温升异常</source>
        <translation>Temperaturanstieg der Heizung fehlerhaft</translation>
    </message>
    <message>
        <source>确定要取消自检测试</source>
        <translation>Selbsttest abbrechen?</translation>
    </message>
    <message>
        <source>请拔出自检卡</source>
        <translation>Bitte Selbsttestkarte entnehmen</translation>
    </message>
    <message>
        <source>此卡为检测卡,请插入自检卡</source>
        <translation>Dies ist eine Testkarte. Bitte Selbsttestkarte einstecken</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Test wirklich abbrechen?</translation>
    </message>
    <message>
        <source>插卡自检</source>
        <translation>Kartentest</translation>
    </message>
    <message>
        <source>开机自检</source>
        <translation>Starttest</translation>
    </message>
    <message>
        <source>测试自检</source>
        <translation>Testlauf</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Erfolgreich</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Erfolglos</translation>
    </message>
    <message>
        <source>检测卡校验失败
请拔卡重试或更换检测卡</source>
        <translation>Prüfung der Testkarte fehlgeschlagen
Karte entnehmen und erneut versuchen oder neue Testkarte verwenden</translation>
    </message>
    <message>
        <source>此检测卡已使用或流道压力异常
 请拔卡重试或更换检测卡</source>
        <translation>Testkarte bereits benutzt oder Kanaldruck fehlerhaft
Karte entnehmen und erneut versuchen oder neue Testkarte verwenden</translation>
    </message>
    <message>
        <source>检测卡反射率超出范围
 请拔卡重试或更换检测卡</source>
        <translation>Reflexion der Testkarte außerhalb des Bereichs
Karte entnehmen und erneut versuchen oder neue Testkarte verwenden</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Gerinnung 4</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Gerinnung 2</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Gerinnung 1</translation>
    </message>
    <message>
        <source>算法错误</source>
        <translation>Algorithmusfehler</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Ref.-Bereich</translation>
    </message>
    <message>
        <source>请拔出无效的检测卡</source>
        <translation>Ungültige Testkarte entnehmen</translation>
    </message>
    <message>
        <source>泵组件实时电压异常</source>
        <translation>Pumpenspannung während des Tests fehlerhaft</translation>
    </message>
    <message>
        <source>光学组件实时采样异常</source>
        <translation>Optische Messung während des Tests fehlerhaft</translation>
    </message>
    <message>
        <source>压力实时读取异常</source>
        <translation>Druckmessung während des Tests fehlerhaft</translation>
    </message>
    <message>
        <source>样本量不足</source>
        <translation>Zu wenig Probe</translation>
    </message>
    <message>
        <source>样本量过多</source>
        <translation>Zu viel Probe</translation>
    </message>
    <message>
        <source>此检测卡已使用过</source>
        <translation>Diese Testkarte wurde bereits benutzt</translation>
    </message>
    <message>
        <source>样本已凝固或HCT值超出范围</source>
        <translation>Probe geronnen oder HCT außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>仪器测试过程中检测卡被拔出</source>
        <translation>Testkarte wurde während des Tests entnommen</translation>
    </message>
    <message>
        <source>未检测到样本</source>
        <translation>Keine Probe erkannt</translation>
    </message>
    <message>
        <source>检测卡漏气</source>
        <translation>Testkarte undicht</translation>
    </message>
    <message>
        <source>测试流道初始压力异常</source>
        <translation>Anfangsdruck im Testkanal fehlerhaft</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Blutgruppe</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>上传LIS</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>选中检测数据后再删除</source>
        <translation>Erst Testdaten auswählen, dann löschen.</translation>
    </message>
    <message>
        <source>请确认是否删除</source>
        <translation>Wirklich löschen?</translation>
    </message>
    <message>
        <source>先选择结果再查看详细信息</source>
        <translation>Erst ein Ergebnis auswählen, dann Details anzeigen.</translation>
    </message>
    <message>
        <source>先选择结果再上传</source>
        <translation>Erst Ergebnisse auswählen, dann senden.</translation>
    </message>
    <message>
        <source>仪器未连接LIS</source>
        <translation>Gerät nicht mit LIS verbunden.</translation>
    </message>
    <message>
        <source>开始时间不能大于结束时间</source>
        <translation>Die Startzeit muss vor der Endzeit liegen.</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Fehlercode:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Testzeit</translation>
    </message>
    <message>
        <source>质控结果</source>
        <translation>QC-Ergebnis</translation>
    </message>
    <message>
        <source>质控测试</source>
        <translation>QC-Test</translation>
    </message>
    <message>
        <source>上限值必须大于下限值</source>
        <translation>Die Obergrenze muss größer als die Untergrenze sein.</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>质控范围</source>
        <translation>QC-Bereich</translation>
    </message>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Benutzte Testkarte entnehmen.</translation>
    </message>
    <message>
        <source>IP地址不合法;</source>
        <translation>Ungültige IP-Adresse.</translation>
    </message>
    <message>
        <source>输入端口超出有效范围;</source>
        <translation>Port außerhalb des gültigen Bereichs.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Einstellungen gespeichert.</translation>
    </message>
    <message>
        <source>确认不保存？</source>
        <translation>Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>猫血型检测</source>
        <translation>Blutgruppe Katze</translation>
    </message>
    <message>
        <source>犬血型检测</source>
        <translation>Blutgruppe Hund</translation>
    </message>
    <message>
        <source>(已保存)</source>
        <translation>(Gespeichert)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Ping(4G)</source>
        <translation>Ping(4G)</translation>
    </message>
    <message>
        <source>Ping(Wi-Fi)</source>
        <translation>Ping(Wi-Fi)</translation>
    </message>
    <message>
        <source>Ping(Ｗired)</source>
        <translation>Ping(LAN)</translation>
    </message>
    <message>
        <source>IP地址不合法</source>
        <translation>Ungültige IP-Adresse.</translation>
    </message>
    <message>
        <source>端口超出5001~65535的范围</source>
        <translation>Port außerhalb des Bereichs 5001~65535.</translation>
    </message>
    <message>
        <source>保存成功，请重启仪器</source>
        <translation>Gespeichert. Bitte Gerät neu starten.</translation>
    </message>
    <message>
        <source>保存成功,仪器将自动重启</source>
        <translation>Gespeichert. Das Gerät wird neu gestartet.</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>未获取到IP地址，是否保存</source>
        <translation>Keine IP-Adresse erhalten. Trotzdem speichern?</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Gespeichert.</translation>
    </message>
    <message>
        <source>网络参数设置失败</source>
        <translation>Netzwerkeinstellung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Wi-Fi密码错误，请重新输入</source>
        <translation>Wi-Fi-Passwort falsch. Bitte erneut eingeben.</translation>
    </message>
    <message>
        <source>Wi-Fi名或密码错误，请重新输入</source>
        <translation>Wi-Fi-Name oder Passwort falsch. Bitte erneut eingeben.</translation>
    </message>
    <message>
        <source>无法连接Wi-Fi</source>
        <translation>Keine Verbindung zum Wi-Fi möglich.</translation>
    </message>
    <message>
        <source>添加网络</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Mit Netzwerk verbinden</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Verbindung hergestellt.</translation>
    </message>
    <message>
        <source>连接失败,Wi-Fi无法连接</source>
        <translation>Verbindung fehlgeschlagen. Keine Verbindung zum Wi-Fi möglich.</translation>
    </message>
    <message>
        <source>Wi-Fi已断开,请重新连接</source>
        <translation>Wi-Fi-Verbindung getrennt. Bitte erneut verbinden.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB-Stick nicht gefunden. Bitte einstecken und erneut versuchen.</translation>
    </message>
    <message>
        <source>导入数据不存在</source>
        <translation>Importdaten nicht gefunden.</translation>
    </message>
    <message>
        <source>仪器存储空间不足,导入失败</source>
        <translation>Nicht genug Speicherplatz im Gerät. Import fehlgeschlagen.</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Import fehlgeschlagen.</translation>
    </message>
    <message>
        <source>数据库正忙,导入失败,请稍后重试</source>
        <translation>Die Datenbank ist belegt. Import fehlgeschlagen, bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>数据库文件无效,导入失败</source>
        <translation>Ungültige Datenbankdatei. Import fehlgeschlagen.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Import erfolgreich. Das Gerät wird neu gestartet.</translation>
    </message>
    <message>
        <source>LED校准失败,中途拔卡</source>
        <translation>LED-Kalibrierung fehlgeschlagen, Karte vorzeitig entnommen</translation>
    </message>
    <message>
        <source>温度不稳定</source>
        <translation>Temperatur nicht stabil</translation>
    </message>
    <message>
        <source>LED值超出范围</source>
        <translation>LED-Wert außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>打开工装串口失败</source>
        <translation>Serielle Schnittstelle der Vorrichtung lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>工装状态错误</source>
        <translation>Statusfehler der Vorrichtung</translation>
    </message>
    <message>
        <source>校准超时</source>
        <translation>Zeitüberschreitung bei Kalibrierung</translation>
    </message>
    <message>
        <source>检测偏差过大</source>
        <translation>Abweichung des Testergebnisses zu groß.</translation>
    </message>
    <message>
        <source>压力超出范围</source>
        <translation>Druck außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>温度超出范围</source>
        <translation>Temperatur außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>压力振幅偏小</source>
        <translation>Druckamplitude zu klein</translation>
    </message>
    <message>
        <source>泵输出值偏大</source>
        <translation>Pumpenleistung zu hoch</translation>
    </message>
    <message>
        <source>泵输出值偏小</source>
        <translation>Pumpenleistung zu niedrig</translation>
    </message>
    <message>
        <source>无可用数据</source>
        <translation>Keine Daten verfügbar.</translation>
    </message>
    <message>
        <source>导出数据成功</source>
        <translation>Export erfolgreich</translation>
    </message>
    <message>
        <source>数据导出失败</source>
        <translation>Export fehlgeschlagen.</translation>
    </message>
    <message>
        <source>正在升级，请稍侯...</source>
        <translation>Update läuft…</translation>
    </message>
    <message>
        <source>升级失败,请重试</source>
        <translation>Update fehlgeschlagen. Bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>升级包错误</source>
        <translation>Update-Datei fehlerhaft.</translation>
    </message>
    <message>
        <source>未发现升级文件</source>
        <translation>Keine Update-Datei gefunden.</translation>
    </message>
    <message>
        <source>仪器所有数据将被清除，是否继续？</source>
        <translation>Alle Daten im Gerät werden gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <source>仪器正在恢复出厂设备，请稍侯...</source>
        <translation>Werkseinstellungen werden wiederhergestellt…</translation>
    </message>
    <message>
        <source>确定需要屏幕校准</source>
        <translation>Touchscreen kalibrieren?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有定标，是否继续?</source>
        <translation>Der Import überschreibt die vorhandene Kalibrierung. Fortfahren?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有数据，是否继续?</source>
        <translation>Der Import überschreibt die vorhandenen Daten. Fortfahren?</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>配置文件导入成功,仪器将自动重启</source>
        <translation>Konfiguration importiert. Das Gerät wird neu gestartet.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行温控测试</source>
        <translation>Für den Temperaturtest bitte eine Testkarte einstecken.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>加热中...</source>
        <translation>Aufheizen…</translation>
    </message>
    <message>
        <source>加热完成</source>
        <translation>Aufheizen abgeschlossen.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行检验</source>
        <translation>Für die Prüfung bitte eine Testkarte einstecken.</translation>
    </message>
    <message>
        <source>确定需要屏幕校准？</source>
        <translation>Touchscreen kalibrieren?</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>升级包异常,无法升级</source>
        <translation>Update-Datei fehlerhaft. Update nicht möglich.</translation>
    </message>
    <message>
        <source>升级成功，请点击确定按钮重启仪器</source>
        <translation>Update erfolgreich. Zum Neustart auf OK tippen.</translation>
    </message>
    <message>
        <source>未发现适用本机区域的升级文件</source>
        <translation>Keine Update-Datei für die Region dieses Geräts gefunden.</translation>
    </message>
    <message>
        <source>升级包版本过低！</source>
        <translation>Version der Update-Datei zu alt.</translation>
    </message>
    <message>
        <source>压缩包解析异常!</source>
        <translation>Update-Datei fehlerhaft.</translation>
    </message>
    <message>
        <source>输入密码错误</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>U盘容量不足</source>
        <translation>Nicht genug Speicher auf dem USB-Stick.</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Tierart</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Untergrenze</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Obergrenze</translation>
    </message>
    <message>
        <source>下限或上限输入不能为空</source>
        <translation>Unter- oder Obergrenze darf nicht leer sein.</translation>
    </message>
    <message>
        <source>下限不能大于或等于上限</source>
        <translation>Die Obergrenze muss größer als die Untergrenze sein.</translation>
    </message>
    <message>
        <source>下限不能小于XX</source>
        <translation>Die Untergrenze darf nicht kleiner als XX sein.</translation>
    </message>
    <message>
        <source>上限不能大于XX</source>
        <translation>Die Obergrenze darf nicht größer als XX sein.</translation>
    </message>
    <message>
        <source>恢复出厂设置失败</source>
        <translation>Zurücksetzen auf Werkseinstellungen fehlgeschlagen</translation>
    </message>
    <message>
        <source>板卡保存的参数未知</source>
        <translation>Auf der Steuerplatine gespeicherte Werte unbekannt</translation>
    </message>
    <message>
        <source>板卡已重启，请重新进行此项</source>
        <translation>Die Steuerplatine wurde neu gestartet. Bitte diesen Schritt erneut ausführen.</translation>
    </message>
    <message>
        <source>时间设置失败,其他设置已保存</source>
        <translation>Uhrzeit nicht eingestellt; die übrigen Einstellungen wurden gespeichert.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，未能清除的文件或文件夹：XX</source>
        <translation>Zurücksetzen auf Werkseinstellungen nicht abgeschlossen. Nicht gelöschte Dateien oder Ordner: XX</translation>
    </message>
    <message>
        <source>上次升级未能完成，后续升级无法安装，请联系客服</source>
        <translation>Das letzte Update konnte nicht abgeschlossen werden. Weitere Updates können nicht installiert werden. Bitte wenden Sie sich an den Kundendienst.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除</source>
        <translation>Zurücksetzen auf Werkseinstellungen nicht abgeschlossen. Alte Datensätze in der Datenbank wurden nicht gelöscht</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除，未能清除的文件或文件夹：XX</source>
        <translation>Zurücksetzen auf Werkseinstellungen nicht abgeschlossen. Alte Datensätze in der Datenbank wurden nicht gelöscht. Nicht gelöschte Dateien oder Ordner: XX</translation>
    </message>
    <message>
        <source>上次升级尚未完成，请重启仪器后再升级</source>
        <translation>Das letzte Update ist noch nicht abgeschlossen. Starten Sie das Gerät neu, bevor Sie erneut aktualisieren.</translation>
    </message>
    <message>
        <source>板卡重启后未恢复连接</source>
        <translation>Die Steuerplatine hat sich nach dem Neustart nicht zurückgemeldet.</translation>
    </message>
    <message>
        <source>板卡正在使用的参数未知，请重启仪器后再进行测试</source>
        <translation>Die von der Steuerplatine verwendeten Werte sind unbekannt. Starten Sie das Gerät neu, bevor Sie einen Test durchführen.</translation>
    </message>
    <message>
        <source>正在测试，板卡未能重启，请在测试结束后重新进行此项</source>
        <translation>Ein Test läuft: Die Steuerplatine wurde nicht neu gestartet. Bitte diesen Schritt nach dem Test erneut ausführen.</translation>
    </message>
</context>
<context>
    <name>QrcodeChkWidget</name>
    <message>
        <source>左偏</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>右偏</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>上偏</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>下偏</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>低密度</source>
        <translation>Geringe Dichte</translation>
    </message>
    <message>
        <source>高密度</source>
        <translation>Hohe Dichte</translation>
    </message>
    <message>
        <source>大尺寸</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>超大尺寸</source>
        <translation>Sehr groß</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>QueryWidget</name>
    <message>
        <source>血型检测</source>
        <translation>Blutgruppe</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Tierart</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Proben-ID</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Katze</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Hund</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Pferd</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Gerinnung 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Gerinnung 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Gerinnung 4</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>RNDWidget</name>
    <message>
        <source>数据错误</source>
        <translation>Datenfehler</translation>
    </message>
    <message>
        <source>临时设置</source>
        <translation>Temporäre Einstellungen</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Kamera aus</translation>
    </message>
    <message>
        <source>显示小版本号</source>
        <translation>Unterversion anzeigen</translation>
    </message>
    <message>
        <source>显示夏令时标志</source>
        <translation>Sommerzeit anzeigen</translation>
    </message>
    <message>
        <source>震荡算法</source>
        <translation>Oszillationsalgorithmus</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>原始算法模拟</source>
        <translation>Rohdaten neu rechnen</translation>
    </message>
    <message>
        <source>模拟采样</source>
        <translation>Sim. Messung</translation>
    </message>
    <message>
        <source>后级处理算法</source>
        <translation>Nachverarbeitung</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>QR-Code</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>动物类型</source>
        <translation>Tierart</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Katze</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Hund</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Pferd</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>游标</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>后级算法模拟</source>
        <translation>Nachverarb. berechnen</translation>
    </message>
    <message>
        <source>正在测试，请稍后再试</source>
        <translation>Ein Test läuft. Bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>无法找到U盘</source>
        <translation>USB-Stick nicht gefunden. Bitte einstecken und erneut versuchen.</translation>
    </message>
    <message>
        <source>没有可计算的csv文件</source>
        <translation>Keine CSV-Datei zum Berechnen.</translation>
    </message>
    <message>
        <source>请输入二维码</source>
        <translation>QR-Code eingeben.</translation>
    </message>
    <message>
        <source>解析二维码错误</source>
        <translation>QR-Code nicht lesbar</translation>
    </message>
    <message>
        <source>输入值无效</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>计算游标失败</source>
        <translation>Cursor-Berechnung fehlgeschlagen</translation>
    </message>
    <message>
        <source>正在检卡...</source>
        <translation>Testkarte wird geprüft…</translation>
    </message>
    <message>
        <source>正在读取模拟采样数据...</source>
        <translation>Simulierte Messdaten werden gelesen…</translation>
    </message>
    <message>
        <source>模拟采样发送中</source>
        <translation>Simulierte Messdaten werden gesendet…</translation>
    </message>
    <message>
        <source>没有找到模拟采样CSV文件</source>
        <translation>Die CSV-Datei mit simulierten Messdaten wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>无法打开模拟采样CSV文件</source>
        <translation>Die CSV-Datei mit simulierten Messdaten lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>模拟采样CSV文件未打开</source>
        <translation>Die CSV-Datei mit simulierten Messdaten ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>正在保存模拟采样数据...</source>
        <translation>Simulierte Messdaten werden gespeichert…</translation>
    </message>
    <message>
        <source>模拟采样发送完成</source>
        <translation>Simulierte Messdaten gesendet.</translation>
    </message>
    <message>
        <source>模拟采样发送完成，保存失败</source>
        <translation>Simulierte Messdaten gesendet, Speichern fehlgeschlagen.</translation>
    </message>
    <message>
        <source>没有真实采样数据</source>
        <translation>Keine echten Messdaten.</translation>
    </message>
    <message>
        <source>无法创建模拟采样数据目录</source>
        <translation>Ordner für simulierte Messdaten kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>保存模拟采样数据失败</source>
        <translation>Simulierte Messdaten konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>ResultTableWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>按键1</source>
        <translation>Taste 1</translation>
    </message>
    <message>
        <source>按键2</source>
        <translation>Taste 2</translation>
    </message>
    <message>
        <source>按键3</source>
        <translation>Taste 3</translation>
    </message>
    <message>
        <source>按键4</source>
        <translation>Taste 4</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Proben-ID</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Testzeit</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Blutgruppe</translation>
    </message>
</context>
<context>
    <name>ResultWarningDlg</name>
    <message>
        <source>检测结果超过检测上/下限，请及时关注动物状态！</source>
        <translation>Das Testergebnis liegt außerhalb der oberen/unteren Messgrenze. Bitte den Zustand des Tieres genau beobachten!</translation>
    </message>
    <message>
        <source>注：以下情况也可能导致结果超过检测上/下限</source>
        <translation>Hinweis: Auch Folgendes kann ein Ergebnis außerhalb der Messgrenzen verursachen</translation>
    </message>
    <message>
        <source>1、样本中有气泡或少量凝块；</source>
        <translation>1. Luftblasen oder kleine Gerinnsel in der Probe;</translation>
    </message>
    <message>
        <source>2、检测卡与样本类型不匹配；</source>
        <translation>2. Testkarte und Probenart passen nicht zusammen;</translation>
    </message>
    <message>
        <source>3、抗凝血未按比例制备或充分混匀.</source>
        <translation>3. Antikoaguliertes Blut nicht im richtigen Verhältnis hergestellt oder nicht gut gemischt.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ScreenCaliWidget</name>
    <message>
        <source>屏幕校准</source>
        <translation>Touch-Kalibr.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>SelectLanWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>SelfCheckFaultWidget</name>
    <message>
        <source>故障信息</source>
        <translation>Fehlerinformationen</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardDialog</name>
    <message>
        <source>二维码扫描失败。</source>
        <translation>Code-Scan fehlgeschlagen.</translation>
    </message>
    <message>
        <source>1.请先检查自检卡是否插入</source>
        <translation>1. Zuerst prüfen, ob die Selbsttestkarte eingesteckt ist</translation>
    </message>
    <message>
        <source>2.如果自检卡已插入，点击“继续”</source>
        <translation>2. Wenn die Selbsttestkarte eingesteckt ist, auf „Fortfahren“ tippen</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Fortfahren</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardWidget</name>
    <message>
        <source>请插入自检卡</source>
        <translation>Bitte Selbsttestkarte einstecken</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SelfCheckResultWidget</name>
    <message>
        <source>自检</source>
        <translation>Selbsttest</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>仪器自检</source>
        <translation>Selbsttest</translation>
    </message>
</context>
<context>
    <name>SelfCheckingWidget</name>
    <message>
        <source>仪器自检</source>
        <translation>Geräte-Selbsttest</translation>
    </message>
    <message>
        <source>插卡模块自检</source>
        <translation>Kartenschacht</translation>
    </message>
    <message>
        <source>摄像头自检</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>加热模块自检</source>
        <translation>Heizung</translation>
    </message>
    <message>
        <source>光学模块自检</source>
        <translation>Optik</translation>
    </message>
    <message>
        <source>泵模块自检</source>
        <translation>Pumpe</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>网络设置</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Plexa设置</source>
        <translation>Plexa</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>LIS-Einstellungen</translation>
    </message>
    <message>
        <source>日常维护</source>
        <translation>Wartung</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Präferenzen</translation>
    </message>
    <message>
        <source>关于信息</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>确定要关机？</source>
        <translation>Gerät ausschalten?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>StartDtSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>设置日期和时间</source>
        <translation>Datum und Uhrzeit einstellen</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>自动同步时间</source>
        <translation>Zeit automatisch synchronisieren</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Uhrzeit</translation>
    </message>
</context>
<context>
    <name>StartLanSetting</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>请选择一种语言</source>
        <translation>Bitte eine Sprache wählen</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>StartMainWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>StartNetworkWiget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Netzwerkverbindung</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi ein/aus</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Autom. verbinden</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Verfügbare Netzwerke</translation>
    </message>
    <message>
        <source>先连接网络再进行下一步</source>
        <translation>Bitte zuerst ein Netzwerk verbinden, dann weiter</translation>
    </message>
</context>
<context>
    <name>StatusButton</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>SystemSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>显示亮度</source>
        <translation>Bildschirmhelligkeit</translation>
    </message>
    <message>
        <source>提示音量</source>
        <translation>Hinweislautstärke</translation>
    </message>
    <message>
        <source>加样音量</source>
        <translation>Lautstärke Probenauftrag</translation>
    </message>
    <message>
        <source>键盘音量</source>
        <translation>Tastaturlautstärke</translation>
    </message>
</context>
<context>
    <name>TQ310</name>
    <message>
        <source>TQ310</source>
        <translation>TQ310</translation>
    </message>
    <message>
        <source>检测</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>回顾</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setup</translation>
    </message>
</context>
<context>
    <name>TestErrorDetailWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Testfehler</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Fehlercode:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>TestErrorWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Testfehler</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Fehlercode:</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TestResultDetailWidget</name>
    <message>
        <source>检测结果</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Probenart</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Proben-ID</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Tiername</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Tierart</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kartencharge</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Testzeit</translation>
    </message>
    <message>
        <source>血型结果</source>
        <translation>Blutgruppe</translation>
    </message>
    <message>
        <source>结果解析</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <source>临床意义</source>
        <translation>Klin. Bedeutung</translation>
    </message>
    <message>
        <source>注意：检测结果超限，请结合临床症状判断或复检</source>
        <translation>Hinweis: Testergebnis außerhalb des Bereichs. Bitte anhand der klinischen Symptome beurteilen oder erneut testen.</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Blutgruppe</translation>
    </message>
    <message>
        <source>该样本检测结果为</source>
        <translation>Ergebnis dieser Probe: </translation>
    </message>
    <message>
        <source>鉴定血型，保障输血安全与配种安全，建立供血库。</source>
        <translation>Die Blutgruppenbestimmung dient der Sicherheit bei Transfusion und Zucht und dem Aufbau eines Blutspenderpools.</translation>
    </message>
    <message>
        <source>该样本检测结果无效。</source>
        <translation>Das Testergebnis dieser Probe ist ungültig.</translation>
    </message>
    <message>
        <source>请按检测要求重新检测。</source>
        <translation>Bitte gemäß den Testanforderungen erneut testen.</translation>
    </message>
    <message>
        <source>检测结果供临床参考，请结合临床情况综合评估。</source>
        <translation>Die Testergebnisse dienen der klinischen Orientierung. Bitte im Zusammenhang mit dem klinischen Bild beurteilen.</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Hoch</translation>
    </message>
</context>
<context>
    <name>TestResultWidget</name>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Bitte benutzte Testkarte entnehmen</translation>
    </message>
</context>
<context>
    <name>TestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Test läuft</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>Der vorherige Test ist noch nicht beendet. Bitte später erneut versuchen</translation>
    </message>
    <message>
        <source>血型检测启动失败，请确认定位图及算法配置</source>
        <translation>Blutgruppentest nicht gestartet. Bitte Positionsbild und Algorithmuskonfiguration prüfen</translation>
    </message>
    <message>
        <source>血型检测结果保存失败</source>
        <translation>Ergebnis des Blutgruppentests wurde nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>TimeWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>TouchTest</name>
    <message>
        <source>TouchTest</source>
        <translation>Touchtest</translation>
    </message>
</context>
<context>
    <name>VersionInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Versionsinformationen</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Softwareversion</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Geräteversion</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>SN</translation>
    </message>
    <message>
        <source>正在查找升级包,请稍候...</source>
        <translation>Update-Paket wird gesucht…</translation>
    </message>
    <message>
        <source>正在解压升级包,请稍候...</source>
        <translation>Update-Paket wird entpackt…</translation>
    </message>
</context>
<context>
    <name>WarningLabel</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
</context>
<context>
    <name>WifiConfigWigdet</name>
    <message>
        <source>启用/隐藏Wi-Fi功能</source>
        <translation>Wi-Fi aktivieren/ausblenden</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>WiredNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>已启用DHCP</source>
        <translation>DHCP aktiviert</translation>
    </message>
    <message>
        <source>物理地址</source>
        <translation>Physische Adresse</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Standardgateway</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>WiredNetworkWidget</name>
    <message>
        <source>网络设置</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Netzwerkart</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>LAN</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>如果网络支持此设置，则可以获取自动指派的IP设置，否则，您需要从网络系统管理员处获得适当的IP地址</source>
        <translation>IP-Einstellungen können automatisch zugewiesen werden, wenn das Netzwerk dies unterstützt. Andernfalls erhalten Sie die passenden IP-Einstellungen vom Netzwerkadministrator.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>IP-Adresse eingeben.</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <source>请输入子网掩码</source>
        <translation>Subnetzmaske eingeben.</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Standardgateway</translation>
    </message>
    <message>
        <source>自动获得DNS服务器地址</source>
        <translation>DNS-Serveradresse automatisch beziehen</translation>
    </message>
    <message>
        <source>使用下面的DNS服务器地址</source>
        <translation>Folgende DNS-Serveradressen verwenden</translation>
    </message>
    <message>
        <source>首选DNS服务器</source>
        <translation>Bevorzugter DNS-Server</translation>
    </message>
    <message>
        <source>备用DNS服务器</source>
        <translation>Alternativer DNS-Server</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Standardgateway</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkWidget</name>
    <message>
        <source>网络设置</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Netzwerkart</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>LAN</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi ein/aus</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Autom. verbinden</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Verfügbare Netzwerke</translation>
    </message>
</context>
<context>
    <name>_4GWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>ICCID:</source>
        <translation>ICCID:</translation>
    </message>
    <message>
        <source>获取ICCID</source>
        <translation>ICCID abrufen</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>获取状态</source>
        <translation>Status abrufen</translation>
    </message>
    <message>
        <source>信号强度:</source>
        <translation>Signalstärke:</translation>
    </message>
    <message>
        <source>获取信号强度</source>
        <translation>Signal abrufen</translation>
    </message>
</context>
</TS>
