<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="zh_CN">
<context>
    <name>AboutInformationWidget</name>
    <message>
        <source>关于信息</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>仪器名称</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>四通道全自动凝血分析仪 </source>
        <translation>Analizzatore automatico della coagulazione</translation>
    </message>
    <message>
        <source>仪器类型</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Versione SW</translation>
    </message>
    <message>
        <source>4G库版本</source>
        <translation>Versione lib. 4G</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Versione FW</translation>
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
        <translation>Indietro</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Avvia test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Timeout aggiunta campione. Estrarre la cartuccia e riprovare o usarne un&apos;altra</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Conto alla rovescia</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Aggiungere sangue intero fino alla tacca della provetta con anticoagulante e capovolgerla per miscelare</translation>
    </message>
    <message>
        <source>②请加入100μL全血样本</source>
        <translation>② Aggiungere 100 μL di sangue intero</translation>
    </message>
    <message>
        <source>①采集静脉血 ≥600 μL，并于 30 s 内转移 500 μL 至配备的 EDTA-K2 抗凝采血管中，随即上下颠倒混匀 10 次。</source>
        <translation>① Prelevare almeno 600 μL di sangue venoso ed entro 30 s trasferirne 500 μL nella provetta EDTA-K2 in dotazione, quindi capovolgerla 10 volte per miscelare.</translation>
    </message>
    <message>
        <source>②使用移液器吸取 100 μL 抗凝血加入到稀释液中，上下颠倒混匀 10 次。</source>
        <translation>② Con una pipetta, aggiungere 100 μL di sangue anticoagulato al diluente e capovolgere 10 volte per miscelare.</translation>
    </message>
    <message>
        <source>③用移液枪吸取100 μL样本，悬空滴加至检测卡内孔，点击开始检测。</source>
        <translation>③ Con una pipetta, dispensare 100 μL di campione nel pozzetto interno della cartuccia senza toccarlo, quindi toccare Avvia test.</translation>
    </message>
</context>
<context>
    <name>AddFibWidget</name>
    <message>
        <source>上一步</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Avvia test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Timeout aggiunta campione. Estrarre la cartuccia e riprovare o usarne un&apos;altra</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Aggiungere sangue intero fino alla tacca della provetta con anticoagulante e capovolgerla per miscelare</translation>
    </message>
    <message>
        <source>②取 200μL 全血样本置于稀释液管中，上下颠倒混匀</source>
        <translation>② Versare 200 μL di sangue intero nella provetta del diluente e capovolgerla per miscelare</translation>
    </message>
    <message>
        <source>③请加入 100μL 稀释后的全血样本</source>
        <translation>③ Aggiungere 100 μL di sangue intero diluito</translation>
    </message>
</context>
<context>
    <name>AddNetworkDialog</name>
    <message>
        <source>名称</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Inserire il nome della rete Wi-Fi.</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Inserire la password Wi-Fi.</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Connessione non riuscita.</translation>
    </message>
    <message>
        <source>正在连接中...</source>
        <translation>Connessione…</translation>
    </message>
</context>
<context>
    <name>AddSampleWidget</name>
    <message>
        <source>①请拔掉针头
     排出气泡</source>
        <translation>① Rimuovere l&apos;ago
     ed espellere le bolle d&apos;aria</translation>
    </message>
    <message>
        <source>②请在采血后30s内
    悬空滴加足量样本</source>
        <translation>② Entro 30 s dal prelievo, dispensare
    campione sufficiente senza toccare</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Avvia test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Timeout aggiunta campione. Estrarre la cartuccia e riprovare o usarne un&apos;altra</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Conto alla rovescia</translation>
    </message>
</context>
<context>
    <name>AddSampleWindow</name>
    <message>
        <source>样本准备</source>
        <translation>Preparazione campione</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo di campione</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nome animale</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenancePasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Avanzate</translation>
    </message>
    <message>
        <source>请输入高级维护密码</source>
        <translation>Inserire la password di manutenzione avanzata.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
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
        <translation>Avanzate</translation>
    </message>
    <message>
        <source>云服务测试</source>
        <translation>Test cloud</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Reset fabbrica</translation>
    </message>
    <message>
        <source>屏幕校准</source>
        <translation>Calibr. schermo</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Importa dati</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Parametri base</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Test termico</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Config. area</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
    </message>
</context>
<context>
    <name>AgingWidget</name>
    <message>
        <source>常温老化</source>
        <translation>Invecch.
T ambiente</translation>
    </message>
    <message>
        <source>高温老化</source>
        <translation>Invecch.
alta temp.</translation>
    </message>
</context>
<context>
    <name>AreaConfig</name>
    <message>
        <source>未找到区域配置文件</source>
        <translation>File di configurazione regionale non trovato</translation>
    </message>
    <message>
        <source>无法打开配置文件</source>
        <translation>Impossibile aprire il file di configurazione</translation>
    </message>
    <message>
        <source>读取配置文件失败</source>
        <translation>Impossibile leggere il file di configurazione</translation>
    </message>
    <message>
        <source>配置数据解密失败</source>
        <translation>Impossibile decrittare i dati di configurazione</translation>
    </message>
    <message>
        <source>配置文件CRC校验失败</source>
        <translation>Controllo CRC del file di configurazione non riuscito</translation>
    </message>
    <message>
        <source>区域配置包含无法保存的字符</source>
        <translation>La configurazione regionale contiene caratteri non salvabili</translation>
    </message>
    <message>
        <source>仪器配置编号为空</source>
        <translation>L&apos;ID di configurazione del dispositivo è vuoto.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>Chiavetta USB non trovata. Inserirla e riprovare.</translation>
    </message>
    <message>
        <source>解压区域配置文件失败</source>
        <translation>Impossibile estrarre il file di configurazione regionale</translation>
    </message>
    <message>
        <source>复制logo文件失败</source>
        <translation>Copia del file del logo non riuscita</translation>
    </message>
</context>
<context>
    <name>AreaConfigWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Config. area</translation>
    </message>
    <message>
        <source>配置编号</source>
        <translation>N. config.</translation>
    </message>
    <message>
        <source>服务器</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>中国大陆</source>
        <translation>Cina continentale</translation>
    </message>
    <message>
        <source>国外</source>
        <translation>Estero</translation>
    </message>
    <message>
        <source>时间同步</source>
        <translation>Sincr. autom. ora</translation>
    </message>
    <message>
        <source>Wi-Fi功能</source>
        <translation>Funzione Wi-Fi</translation>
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
        <translation>Servizi cloud</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>Aggiorn. remoto</translation>
    </message>
    <message>
        <source>时序更新</source>
        <translation>Aggiorn. temporizz.</translation>
    </message>
    <message>
        <source>检测数据上报</source>
        <translation>Invio dati dei test</translation>
    </message>
    <message>
        <source>Varnel定制</source>
        <translation>Personalizz. Varnel</translation>
    </message>
</context>
<context>
    <name>BloodTypeAlgoThread</name>
    <message>
        <source>血型检测拍照失败</source>
        <translation>Emogruppo: acquisizione immagine non riuscita.</translation>
    </message>
    <message>
        <source>血型检测采样数据格式错误</source>
        <translation>Emogruppo: formato dati di campionamento errato.</translation>
    </message>
    <message>
        <source>血型检测采样数据接收超时</source>
        <translation>Emogruppo: timeout ricezione dati di campionamento.</translation>
    </message>
    <message>
        <source>血型检测拍照超时</source>
        <translation>Emogruppo: timeout acquisizione immagine.</translation>
    </message>
    <message>
        <source>血型检测图像保存失败</source>
        <translation>Emogruppo: salvataggio immagine non riuscito.</translation>
    </message>
    <message>
        <source>血型算法执行超时</source>
        <translation>Emogruppo: timeout esecuzione algoritmo.</translation>
    </message>
    <message>
        <source>血型算法执行失败</source>
        <translation>Emogruppo: esecuzione algoritmo non riuscita.</translation>
    </message>
</context>
<context>
    <name>BootWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Inizializzazione…</translation>
    </message>
</context>
<context>
    <name>CardInfoCheckWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>检测卡信息校验中</source>
        <translation>Verifica dati cartuccia</translation>
    </message>
    <message>
        <source>二维码解析错误
 请拔卡重试或更换检测卡</source>
        <translation>Codice non leggibile
Estrarre la cartuccia e riprovare o usarne un&apos;altra</translation>
    </message>
    <message>
        <source>血型检测定位图获取失败，请拔卡重试</source>
        <translation>Immagine di posizionamento per l&apos;emogruppo non ottenuta. Estrarre la cartuccia e riprovare</translation>
    </message>
    <message>
        <source>当前试剂已过期XX天。
如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?</source>
        <translation>Reagente scaduto (giorni dalla scadenza: XX).
Continuando, i risultati non sono garantiti. Continuare?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Cartuccia scaduta
Usare una cartuccia non scaduta</translation>
    </message>
    <message>
        <source>此卡为自检卡，请插入检测卡</source>
        <translation>Questa è una cartuccia di autotest. Inserire una cartuccia test</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Emogruppo</translation>
    </message>
</context>
<context>
    <name>CloudServerSettingWidget</name>
    <message>
        <source>云服务测试</source>
        <translation>Test cloud</translation>
    </message>
    <message>
        <source>启用云服务器</source>
        <translation>Abilita server cloud</translation>
    </message>
    <message>
        <source>启用测试服务器</source>
        <translation>Abilita server di test</translation>
    </message>
    <message>
        <source>信号强度</source>
        <translation>Intensità segnale</translation>
    </message>
    <message>
        <source>Ping状态</source>
        <translation>Stato ping</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Porta</translation>
    </message>
</context>
<context>
    <name>ColorChkWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>DailyMaintenanceWidget</name>
    <message>
        <source>日常维护</source>
        <translation>Manutenzione</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>自检</source>
        <translation>Autotest</translation>
    </message>
    <message>
        <source>正在查找U盘,请稍候...</source>
        <translation>Ricerca chiavetta USB…</translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>生产日期</source>
        <translation>Data prod.</translation>
    </message>
</context>
<context>
    <name>DustFilterReminderDialog</name>
    <message>
        <source>稍后</source>
        <translation>Più tardi</translation>
    </message>
    <message>
        <source>已更换</source>
        <translation>Sostituito</translation>
    </message>
    <message>
        <source>防尘棉到期提醒</source>
        <translation>Promemoria filtro antipolvere</translation>
    </message>
    <message>
        <source>防尘棉已超过30天未更换，请及时更换防尘棉。</source>
        <translation>Il filtro antipolvere non viene sostituito da oltre 30 giorni. Sostituirlo al più presto.</translation>
    </message>
</context>
<context>
    <name>EditDoctorDialog</name>
    <message>
        <source>编辑</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Inserire il nome del medico</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Medico di laboratorio</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Medico curante</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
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
        <translation>Aggiornamento. Non spegnere…</translation>
    </message>
</context>
<context>
    <name>ExportWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Esporta dati</translation>
    </message>
    <message>
        <source>请选择导出数据</source>
        <translation>Selezionare i dati.</translation>
    </message>
    <message>
        <source> 测试数据</source>
        <translation>Dati test</translation>
    </message>
    <message>
        <source> 质控数据</source>
        <translation>Dati QC</translation>
    </message>
    <message>
        <source> 自检数据</source>
        <translation>Dati autotest</translation>
    </message>
    <message>
        <source> 数据库</source>
        <translation>Database</translation>
    </message>
    <message>
        <source> 日志</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Risultato</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Ora inizio</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Ora fine</translation>
    </message>
</context>
<context>
    <name>ExportingDialog</name>
    <message>
        <source>正在导出</source>
        <translation>Esportazione</translation>
    </message>
    <message>
        <source>正在导出，请稍候...</source>
        <translation>Esportazione…</translation>
    </message>
</context>
<context>
    <name>FileShowDialog</name>
    <message>
        <source>选择文件</source>
        <translation>Seleziona file</translation>
    </message>
</context>
<context>
    <name>HeatTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Test termico</translation>
    </message>
    <message>
        <source>温控测试</source>
        <translation>Test temp.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>热学温度</source>
        <translation>Temp. termica</translation>
    </message>
</context>
<context>
    <name>HeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Riscaldamento</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID campione</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo di campione</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nome animale</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Specie</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lotto cartuccia</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Timeout riscaldamento. Estrarre la cartuccia e riprovare o contattare l&apos;assistenza</translation>
    </message>
</context>
<context>
    <name>HospitalInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>地    址</source>
        <translation>Indirizzo</translation>
    </message>
</context>
<context>
    <name>ImportSelectDialog</name>
    <message>
        <source>选择导入类型</source>
        <translation>Selezionare i dati da importare.</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Importa dati</translation>
    </message>
    <message>
        <source>导入定标</source>
        <translation>Importa calibrazione</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Non spegnere né rimuovere la chiavetta USB.</translation>
    </message>
</context>
<context>
    <name>ImportingDialog</name>
    <message>
        <source>正在导入</source>
        <translation>Importazione…</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Non spegnere né rimuovere la chiavetta USB.</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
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
        <translation>ID campione</translation>
    </message>
    <message>
        <source>请输入样本编号</source>
        <translation>Inserire l&apos;ID campione</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nome animale</translation>
    </message>
    <message>
        <source>宠物性别</source>
        <translation>Sesso</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Maschio</translation>
    </message>
    <message>
        <source>雄性（已绝育）</source>
        <translation>Maschio (castrato)</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Femmina</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Femmina (sterilizzata)</translation>
    </message>
    <message>
        <source>宠物年龄</source>
        <translation>Età</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>anni</translation>
    </message>
    <message>
        <source>月</source>
        <translation>mesi</translation>
    </message>
    <message>
        <source>周</source>
        <translation>settimane</translation>
    </message>
    <message>
        <source>天</source>
        <translation>giorni</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>Test:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>Tipo di campione:</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Specie</translation>
    </message>
    <message>
        <source>请选择动物种类</source>
        <translation>Selezionare la specie</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Gatto</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Cane</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Cavallo</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>样本编号输入错误，不能全部为0</source>
        <translation>ID campione non valido: non può essere composto solo da zeri</translation>
    </message>
</context>
<context>
    <name>InsertCardWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Inserire una cartuccia test</translation>
    </message>
    <message>
        <source>*请插入检测卡后采集样本，“滴”声后，插卡成功</source>
        <translation>*Inserire la cartuccia prima di prelevare il campione; il bip conferma l&apos;inserimento</translation>
    </message>
</context>
<context>
    <name>InstallCodeThread</name>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>Chiavetta USB non trovata. Inserirla e riprovare.</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>File di calibrazione non trovato.</translation>
    </message>
    <message>
        <source>定标文件名错误</source>
        <translation>Nome del file di calibrazione errato.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Importazione riuscita. Il dispositivo verrà riavviato.</translation>
    </message>
    <message>
        <source>解压定标文件失败</source>
        <translation>Estrazione del file di calibrazione non riuscita.</translation>
    </message>
    <message>
        <source>定标压缩文件错误</source>
        <translation>File compresso di calibrazione errato.</translation>
    </message>
    <message>
        <source>定标文件错误</source>
        <translation>File di calibrazione errato.</translation>
    </message>
    <message>
        <source>数据库操作错误</source>
        <translation>Errore operazione database.</translation>
    </message>
    <message>
        <source>定标文件版本低，无法导入</source>
        <translation>Importazione non riuscita: versione del file di calibrazione troppo vecchia.</translation>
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
        <translation>Pannello 4</translation>
    </message>
</context>
<context>
    <name>LisThread</name>
    <message>
        <source>检测结果无效，无法上传LIS</source>
        <translation>Risultati non validi: impossibile inviarli al LIS.</translation>
    </message>
    <message>
        <source>上传LIS失败</source>
        <translation>Invio al LIS non riuscito</translation>
    </message>
    <message>
        <source>上传LIS成功</source>
        <translation>Invio al LIS riuscito.</translation>
    </message>
    <message>
        <source>LIS拒绝了结果，将再次发送</source>
        <translation>Il LIS ha rifiutato il risultato; verrà inviato di nuovo.</translation>
    </message>
    <message>
        <source>LIS尚未确认结果，将再次发送</source>
        <translation>Il LIS non ha ancora confermato il risultato; verrà inviato di nuovo.</translation>
    </message>
</context>
<context>
    <name>ListSettingWidget</name>
    <message>
        <source>LIS设置</source>
        <translation>Impostazioni LIS</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Inserire l&apos;indirizzo IP.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>(1~65534)</source>
        <translation>(1~65534)</translation>
    </message>
    <message>
        <source>请输入端口</source>
        <translation>Inserire il numero di porta.</translation>
    </message>
</context>
<context>
    <name>McuParamWidget</name>
    <message>
        <source>LED1亮度</source>
        <translation>Luminosità LED 1</translation>
    </message>
    <message>
        <source>LED2亮度</source>
        <translation>Luminosità LED 2</translation>
    </message>
    <message>
        <source>LED3亮度</source>
        <translation>Luminosità LED 3</translation>
    </message>
    <message>
        <source>LED4亮度</source>
        <translation>Luminosità LED 4</translation>
    </message>
    <message>
        <source>LED5亮度</source>
        <translation>Luminosità LED 5</translation>
    </message>
    <message>
        <source>LED6亮度</source>
        <translation>Luminosità LED 6</translation>
    </message>
    <message>
        <source>LED7亮度</source>
        <translation>Luminosità LED 7</translation>
    </message>
    <message>
        <source>LED8亮度</source>
        <translation>Luminosità LED 8</translation>
    </message>
    <message>
        <source>LED9亮度</source>
        <translation>Luminosità LED 9</translation>
    </message>
    <message>
        <source>LED10亮度</source>
        <translation>Luminosità LED 10</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Parametri base</translation>
    </message>
    <message>
        <source>泵参数</source>
        <translation>Informazioni pompa a pressione</translation>
    </message>
    <message>
        <source>泵1周期</source>
        <translation>Ciclo pompa 1</translation>
    </message>
    <message>
        <source>泵2周期</source>
        <translation>Ciclo pompa 2</translation>
    </message>
    <message>
        <source>泵3周期</source>
        <translation>Ciclo pompa 3</translation>
    </message>
    <message>
        <source>泵4周期</source>
        <translation>Ciclo pompa 4</translation>
    </message>
    <message>
        <source>LED参数</source>
        <translation>Informazioni LED</translation>
    </message>
</context>
<context>
    <name>NewCalendarWidget</name>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>Dom.</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>Lun.</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>Mar.</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Mer.</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Gio.</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Ven.</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>Sab.</translation>
    </message>
    <message>
        <source>一月</source>
        <translation>Gen.</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>Feb.</translation>
    </message>
    <message>
        <source>三月</source>
        <translation>Mar.</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>Apr.</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>Mag.</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>Giu.</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>Lug.</translation>
    </message>
    <message>
        <source>八月</source>
        <translation>Ago.</translation>
    </message>
    <message>
        <source>九月</source>
        <translation>Set.</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>Ott.</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>Nov.</translation>
    </message>
    <message>
        <source>十二月</source>
        <translation>Dic.</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Ora inizio</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Ora fine</translation>
    </message>
</context>
<context>
    <name>NewDoctorDialog</name>
    <message>
        <source>新增</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Inserire il nome del medico</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Medico di laboratorio</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Medico curante</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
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
        <translation>Calibrazione pressione</translation>
    </message>
    <message>
        <source>NTC校准</source>
        <translation>Calibrazione NTC</translation>
    </message>
    <message>
        <source>LED校准</source>
        <translation>Calibrazione LED</translation>
    </message>
    <message>
        <source>泵周期校准</source>
        <translation>Calibrazione periodo pompa</translation>
    </message>
</context>
<context>
    <name>ParamCheckWidget</name>
    <message>
        <source>常温压力检验</source>
        <translation>Verifica pressione a T ambiente</translation>
    </message>
    <message>
        <source>高温压力检验</source>
        <translation>Verifica pressione ad alta T</translation>
    </message>
    <message>
        <source>NTC检验</source>
        <translation>Verifica NTC</translation>
    </message>
    <message>
        <source>LED检验</source>
        <translation>Verifica LED</translation>
    </message>
    <message>
        <source>泵周期检验</source>
        <translation>Verifica periodo pompa</translation>
    </message>
</context>
<context>
    <name>PersonaliseWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>样本编号规则</source>
        <translation>Regole numerazione campioni</translation>
    </message>
    <message>
        <source>样本编号录入方式</source>
        <translation>Inserimento ID campione</translation>
    </message>
    <message>
        <source>自动递增</source>
        <translation>Incremento automatico</translation>
    </message>
    <message>
        <source>手动输入</source>
        <translation>Inserimento manuale</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Prefisso</translation>
    </message>
    <message>
        <source>开机后下一个样本编号</source>
        <translation>ID successivo all&apos;avvio</translation>
    </message>
    <message>
        <source>开机继续关机前的样本编号</source>
        <translation>Riprendi dall&apos;ultimo ID
prima dello spegnimento</translation>
    </message>
    <message>
        <source>FIB单位</source>
        <translation>Unità FIB</translation>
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
        <translation>Interv. rif.</translation>
    </message>
    <message>
        <source>加样提醒</source>
        <translation>Promemoria aggiunta campione</translation>
    </message>
    <message>
        <source>提醒频次</source>
        <translation>Frequenza promemoria</translation>
    </message>
    <message>
        <source>2.5分钟</source>
        <translation>2,5&#xa0;minuti</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5&#xa0;minuti</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10&#xa0;minuti</translation>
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
        <translation>Modalità di connessione</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatica</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Inserire l&apos;indirizzo IP.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>(5001~65535)</source>
        <translation>(5001~65535)</translation>
    </message>
    <message>
        <source>请输入端口</source>
        <translation>Inserire il numero di porta.</translation>
    </message>
    <message>
        <source>无效数据上传Plexa</source>
        <translation>Dati non validi inviati a Plexa.</translation>
    </message>
</context>
<context>
    <name>ProductionMain</name>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
    </message>
</context>
<context>
    <name>QCAddSampleWidget</name>
    <message>
        <source>请加入质控品</source>
        <translation>Aggiungere il materiale di controllo.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lotto QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lotto cartuccia</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Avvia test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Timeout aggiunta campione. Estrarre la cartuccia e riprovare o usarne un&apos;altra.</translation>
    </message>
</context>
<context>
    <name>QCCardInfoCheckWidget</name>
    <message>
        <source>暂不支持血型质控，请更换凝血检测卡</source>
        <translation>QC dell&apos;emogruppo non ancora supportato. Usare una cartuccia per coagulazione.</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Cartuccia scaduta
Usare una cartuccia non scaduta</translation>
    </message>
</context>
<context>
    <name>QCHeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Riscaldamento in corso.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lotto QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lotto cartuccia</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Timeout riscaldamento. Estrarre la cartuccia e riprovare o contattare l&apos;assistenza.</translation>
    </message>
</context>
<context>
    <name>QCInputInformationWidget</name>
    <message>
        <source>质控设置</source>
        <translation>Impostazioni QC</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lotto QC</translation>
    </message>
    <message>
        <source>请输入质控品批号</source>
        <translation>Inserire il lotto QC.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lotto cartuccia</translation>
    </message>
    <message>
        <source>质控品水平</source>
        <translation>Livello QC</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Limite inferiore</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Limite superiore</translation>
    </message>
    <message>
        <source>aPTT</source>
        <translation>aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT下限</source>
        <translation>Inserire lim. inf. aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT上限</source>
        <translation>Inserire lim. sup. aPTT</translation>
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
        <translation>Inserire lim. inf. PT</translation>
    </message>
    <message>
        <source>请输入PT上限</source>
        <translation>Inserire lim. sup. PT</translation>
    </message>
    <message>
        <source>FIB</source>
        <translation>FIB</translation>
    </message>
    <message>
        <source>请输入FIB下限</source>
        <translation>Inserire lim. inf. FIB</translation>
    </message>
    <message>
        <source>请输入FIB上限</source>
        <translation>Inserire lim. sup. FIB</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>TT</translation>
    </message>
    <message>
        <source>请输入TT下限</source>
        <translation>Inserire lim. inf. TT</translation>
    </message>
    <message>
        <source>请输入TT上限</source>
        <translation>Inserire lim. sup. TT</translation>
    </message>
    <message>
        <source>请输入ACT下限</source>
        <translation>Inserire lim. inf. ACT</translation>
    </message>
    <message>
        <source>请输入ACT上限</source>
        <translation>Inserire lim. sup. ACT</translation>
    </message>
    <message>
        <source>质控品批号不存在</source>
        <translation>Il lotto QC non esiste.</translation>
    </message>
    <message>
        <source>质控品水平和批次不一致</source>
        <translation>Il livello QC e il lotto non corrispondono.</translation>
    </message>
    <message>
        <source>FIB上下限必须为非负整数</source>
        <translation>I limiti FIB devono essere numeri interi non negativi.</translation>
    </message>
    <message>
        <source>FIB上下限最多保留两位小数</source>
        <translation>I limiti FIB possono avere al massimo due decimali.</translation>
    </message>
</context>
<context>
    <name>QCQueryWidget</name>
    <message>
        <source>查询</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Ora inizio</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Ora fine</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Pannello 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Pannello 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Pannello 4</translation>
    </message>
</context>
<context>
    <name>QCResultDetailWidget</name>
    <message>
        <source>质控结果</source>
        <translation>Risultato QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lotto QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lotto cartuccia</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Ora test</translation>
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
        <translation>Form</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Inserire una cartuccia test.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Annullare il test?</translation>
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
        <translation>Risultato QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lotto QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lotto cartuccia</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Ora test</translation>
    </message>
</context>
<context>
    <name>QCTestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Test in corso</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>Il test precedente non è terminato; riprovare più tardi</translation>
    </message>
</context>
<context>
    <name>QCqueryResultsWidget</name>
    <message>
        <source>查询</source>
        <translation>Cerca</translation>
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
        <translation>Ovest della linea internazionale del cambio di data</translation>
    </message>
    <message>
        <source>中途岛，萨摩亚群岛</source>
        <translation>Isole Midway, Isole Samoa</translation>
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
        <translation>Ora del Pacifico (USA e Canada), Tijuana</translation>
    </message>
    <message>
        <source>山地时间(美国和加拿大)</source>
        <translation>Ora delle Montagne Rocciose (USA e Canada)</translation>
    </message>
    <message>
        <source>中部时间(美国和加拿大)，墨西哥城</source>
        <translation>Ora centrale (USA e Canada), Città del Messico</translation>
    </message>
    <message>
        <source>东部时间(美国和加拿大)，波哥大，利马</source>
        <translation>Ora orientale (USA e Canada), Bogotà, Lima</translation>
    </message>
    <message>
        <source>大西洋时间(加拿大)，加拉加斯，拉巴斯</source>
        <translation>Ora dell&apos;Atlantico (Canada), Caracas, La Paz</translation>
    </message>
    <message>
        <source>纽芬兰</source>
        <translation>Terranova</translation>
    </message>
    <message>
        <source>巴西利亚，布宜诺斯艾利斯，乔治敦</source>
        <translation>Brasilia, Buenos Aires, Georgetown</translation>
    </message>
    <message>
        <source>中大西洋</source>
        <translation>Atlantico centrale</translation>
    </message>
    <message>
        <source>亚速尔群岛，佛得角群岛</source>
        <translation>Azzorre, Isole di Capo Verde</translation>
    </message>
    <message>
        <source>都柏林，爱丁堡，伦敦，里斯本</source>
        <translation>Dublino, Edimburgo, Londra, Lisbona</translation>
    </message>
    <message>
        <source>阿姆斯特丹，柏林，罗马，巴黎，马德里</source>
        <translation>Amsterdam, Berlino, Roma, Parigi, Madrid</translation>
    </message>
    <message>
        <source>雅典，伊斯坦布尔，开罗，赫尔辛基</source>
        <translation>Atene, Istanbul, Il Cairo, Helsinki</translation>
    </message>
    <message>
        <source>莫斯科，圣彼得堡，内罗毕，科威特，利雅得</source>
        <translation>Mosca, San Pietroburgo, Nairobi, Kuwait, Riad</translation>
    </message>
    <message>
        <source>德黑兰</source>
        <translation>Teheran</translation>
    </message>
    <message>
        <source>阿布扎比，巴库，马斯喀特，第比利斯</source>
        <translation>Abu Dhabi, Baku, Mascate, Tbilisi</translation>
    </message>
    <message>
        <source>喀布尔</source>
        <translation>Kabul</translation>
    </message>
    <message>
        <source>伊斯兰堡，卡拉奇，塔什干</source>
        <translation>Islamabad, Karachi, Tashkent</translation>
    </message>
    <message>
        <source>钦奈，加尔各答，孟买，新德里</source>
        <translation>Chennai, Calcutta, Mumbai, Nuova Delhi</translation>
    </message>
    <message>
        <source>加德满都</source>
        <translation>Kathmandu</translation>
    </message>
    <message>
        <source>阿拉木图，达卡，新西伯利亚</source>
        <translation>Almaty, Dacca, Novosibirsk</translation>
    </message>
    <message>
        <source>仰光</source>
        <translation>Yangon</translation>
    </message>
    <message>
        <source>曼谷，河内，雅加达</source>
        <translation>Bangkok, Hanoi, Giacarta</translation>
    </message>
    <message>
        <source>北京，重庆，香港特别行政区，乌鲁木齐</source>
        <translation>Pechino, Chongqing, RAS di Hong Kong, Urumqi</translation>
    </message>
    <message>
        <source>东京，首尔，大阪，札幌，雅库茨克</source>
        <translation>Tokyo, Seul, Osaka, Sapporo, Jakutsk</translation>
    </message>
    <message>
        <source>阿德莱德，达尔文</source>
        <translation>Adelaide, Darwin</translation>
    </message>
    <message>
        <source>堪培拉，关岛，墨尔本，悉尼，海参崴</source>
        <translation>Canberra, Guam, Melbourne, Sydney, Vladivostok</translation>
    </message>
    <message>
        <source>马加丹，所罗门群岛，新喀里多尼亚</source>
        <translation>Magadan, Isole Salomone, Nuova Caledonia</translation>
    </message>
    <message>
        <source>奥克兰，惠灵顿，斐济，马绍尔群岛</source>
        <translation>Auckland, Wellington, Figi, Isole Marshall</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>测试已结束，请及时拔卡</source>
        <translation>Test terminato. Estrarre subito la cartuccia.</translation>
    </message>
    <message>
        <source>DEA1.1+型</source>
        <translation>DEA 1.1+</translation>
    </message>
    <message>
        <source>DEA1.1-型</source>
        <translation>DEA 1.1-</translation>
    </message>
    <message>
        <source>A型</source>
        <translation>Gruppo A</translation>
    </message>
    <message>
        <source>B型</source>
        <translation>Gruppo B</translation>
    </message>
    <message>
        <source>AB型</source>
        <translation>Gruppo AB</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>Non valido</translation>
    </message>
    <message>
        <source>仪器重启中，请稍侯...</source>
        <translation>Riavvio…</translation>
    </message>
    <message>
        <source>泵组件电压异常</source>
        <translation>Errore tensione pompa</translation>
    </message>
    <message>
        <source>光学组件采样差值异常</source>
        <translation>Differenza campionamento ottico fuori intervallo</translation>
    </message>
    <message>
        <source>开机压力异常</source>
        <translation>Errore pressione all&apos;avvio</translation>
    </message>
    <message>
        <source>内置二维码解码错误</source>
        <translation>Codice interno non decodificabile</translation>
    </message>
    <message>
        <source>上下位机通讯异常</source>
        <translation>Comunicazione con la scheda di controllo non riuscita</translation>
    </message>
    <message>
        <source>状态灯通讯异常</source>
        <translation>Comunicazione con la spia di stato non riuscita</translation>
    </message>
    <message>
        <source>加热组件获取温度超出范围</source>
        <translation>Temperatura riscaldatore fuori intervallo</translation>
    </message>
    <message>
        <source>读取环境参数错误</source>
        <translation>Errore lettura parametri ambientali</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Cane</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Gatto</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Cavallo</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>犬</source>
        <translation>Cane</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Maschio</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Femmina</translation>
    </message>
    <message>
        <source>已绝育</source>
        <translation>Sterilizzato</translation>
    </message>
    <message>
        <source>雄性(已绝育)</source>
        <translation>Maschio (castrato)</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Femmina (sterilizzata)</translation>
    </message>
    <message>
        <source>活化部分凝血活酶时间</source>
        <translation>Tempo di tromboplastina parziale attivata</translation>
    </message>
    <message>
        <source>凝血酶原时间</source>
        <translation>Tempo di protrombina</translation>
    </message>
    <message>
        <source>纤维蛋白原</source>
        <translation>Fibrinogeno</translation>
    </message>
    <message>
        <source>凝血酶时间</source>
        <translation>Tempo di trombina</translation>
    </message>
    <message>
        <source>活化凝血时间</source>
        <translation>Tempo di coagulazione attivato</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Inizializzazione…</translation>
    </message>
    <message>
        <source>attending</source>
        <translation>attending</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Medico curante</translation>
    </message>
    <message>
        <source>laboratory</source>
        <translation>laboratory</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Medico di laboratorio</translation>
    </message>
    <message>
        <source>数据加密密钥文件缺失或无法读取</source>
        <translation>File della chiave di cifratura mancante o illeggibile</translation>
    </message>
    <message>
        <source>凝血平台</source>
        <translation>Piattaforma coagulazione</translation>
    </message>
    <message>
        <source>抗凝全血</source>
        <translation>Sangue intero citratato</translation>
    </message>
    <message>
        <source>新鲜全血</source>
        <translation>Sangue intero fresco</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Siero</translation>
    </message>
    <message>
        <source>故障编号</source>
        <translation>Codice guasto</translation>
    </message>
    <message>
        <source>故障描述</source>
        <translation>Descrizione guasto</translation>
    </message>
    <message>
        <source>触发时间</source>
        <translation>Data/ora</translation>
    </message>
    <message>
        <source>仪器发生故障,请重启仪器清除故障?</source>
        <translation>Si è verificato un guasto. Riavviare lo strumento per eliminarlo?</translation>
    </message>
    <message>
        <source>自检卡压力值异常</source>
        <translation>Pressione anomala della cartuccia di autotest</translation>
    </message>
    <message>
        <source>自检卡反射值超出范围</source>
        <translation>Riflettanza della cartuccia di autotest fuori intervallo</translation>
    </message>
    <message>
        <source>自检卡二维码解析错误</source>
        <translation>Codice della cartuccia di autotest illeggibile</translation>
    </message>
    <message>
        <source>加热组件温升异常</source>
        <translation>Aumento di temperatura del riscaldatore anomalo</translation>
    </message>
    <message>
        <source>确定要取消自检测试</source>
        <translation>Annullare l&apos;autotest?</translation>
    </message>
    <message>
        <source>请拔出自检卡</source>
        <translation>Estrarre la cartuccia di autotest</translation>
    </message>
    <message>
        <source>此卡为检测卡,请插入自检卡</source>
        <translation>Questa è una cartuccia test. Inserire la cartuccia di autotest</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Annullare il test?</translation>
    </message>
    <message>
        <source>插卡自检</source>
        <translation>Autotest cartuccia</translation>
    </message>
    <message>
        <source>开机自检</source>
        <translation>Autotest all&apos;avvio</translation>
    </message>
    <message>
        <source>测试自检</source>
        <translation>Autotest durante il test</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Superato</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Fallito</translation>
    </message>
    <message>
        <source>检测卡校验失败
请拔卡重试或更换检测卡</source>
        <translation>Verifica cartuccia non riuscita
Estrarre la cartuccia e riprovare o usarne un&apos;altra</translation>
    </message>
    <message>
        <source>此检测卡已使用或流道压力异常
 请拔卡重试或更换检测卡</source>
        <translation>Cartuccia già usata o pressione del canale anomala
Estrarre la cartuccia e riprovare o usarne un&apos;altra</translation>
    </message>
    <message>
        <source>检测卡反射率超出范围
 请拔卡重试或更换检测卡</source>
        <translation>Riflettanza della cartuccia fuori intervallo
Estrarre la cartuccia e riprovare o usarne un&apos;altra</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Pannello 4</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Pannello 2</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Pannello 1</translation>
    </message>
    <message>
        <source>算法错误</source>
        <translation>Errore algoritmo</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Risultato</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Interv. rif.</translation>
    </message>
    <message>
        <source>请拔出无效的检测卡</source>
        <translation>Estrarre la cartuccia test non valida</translation>
    </message>
    <message>
        <source>泵组件实时电压异常</source>
        <translation>Guasto tensione pompa durante il test</translation>
    </message>
    <message>
        <source>光学组件实时采样异常</source>
        <translation>Guasto campionamento ottico durante il test</translation>
    </message>
    <message>
        <source>压力实时读取异常</source>
        <translation>Guasto lettura pressione durante il test</translation>
    </message>
    <message>
        <source>样本量不足</source>
        <translation>Campione insufficiente</translation>
    </message>
    <message>
        <source>样本量过多</source>
        <translation>Campione eccessivo</translation>
    </message>
    <message>
        <source>此检测卡已使用过</source>
        <translation>Questa cartuccia test è già stata usata</translation>
    </message>
    <message>
        <source>样本已凝固或HCT值超出范围</source>
        <translation>Campione coagulato o HCT fuori intervallo</translation>
    </message>
    <message>
        <source>仪器测试过程中检测卡被拔出</source>
        <translation>La cartuccia test è stata estratta durante il test</translation>
    </message>
    <message>
        <source>未检测到样本</source>
        <translation>Nessun campione rilevato</translation>
    </message>
    <message>
        <source>检测卡漏气</source>
        <translation>Perdita d&apos;aria dalla cartuccia test</translation>
    </message>
    <message>
        <source>测试流道初始压力异常</source>
        <translation>Pressione iniziale del canale di test anomala</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Emogruppo</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Dettagli</translation>
    </message>
    <message>
        <source>上传LIS</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>选中检测数据后再删除</source>
        <translation>Selezionare i dati dei test da eliminare.</translation>
    </message>
    <message>
        <source>请确认是否删除</source>
        <translation>Confermare l&apos;eliminazione.</translation>
    </message>
    <message>
        <source>先选择结果再查看详细信息</source>
        <translation>Selezionare prima un risultato per visualizzarne i dettagli.</translation>
    </message>
    <message>
        <source>先选择结果再上传</source>
        <translation>Selezionare i risultati da inviare.</translation>
    </message>
    <message>
        <source>仪器未连接LIS</source>
        <translation>Dispositivo non connesso al LIS.</translation>
    </message>
    <message>
        <source>开始时间不能大于结束时间</source>
        <translation>L&apos;ora di inizio deve precedere l&apos;ora di fine.</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Codice errore:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>N.</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Ora test</translation>
    </message>
    <message>
        <source>质控结果</source>
        <translation>Risultato QC</translation>
    </message>
    <message>
        <source>质控测试</source>
        <translation>Test QC</translation>
    </message>
    <message>
        <source>上限值必须大于下限值</source>
        <translation>Il limite superiore deve essere maggiore di quello inferiore.</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Risultato</translation>
    </message>
    <message>
        <source>质控范围</source>
        <translation>Intervallo QC</translation>
    </message>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Estrarre la cartuccia usata.</translation>
    </message>
    <message>
        <source>IP地址不合法;</source>
        <translation>Indirizzo IP non valido.</translation>
    </message>
    <message>
        <source>输入端口超出有效范围;</source>
        <translation>Numero di porta non valido.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Salvataggio non riuscito</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Impostazioni salvate.</translation>
    </message>
    <message>
        <source>确认不保存？</source>
        <translation>Uscire senza salvare?</translation>
    </message>
    <message>
        <source>猫血型检测</source>
        <translation>Emogruppo felino</translation>
    </message>
    <message>
        <source>犬血型检测</source>
        <translation>Emogruppo canino</translation>
    </message>
    <message>
        <source>(已保存)</source>
        <translation>(Salvato)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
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
        <translation>Ping(cavo)</translation>
    </message>
    <message>
        <source>IP地址不合法</source>
        <translation>Indirizzo IP non valido.</translation>
    </message>
    <message>
        <source>端口超出5001~65535的范围</source>
        <translation>Porta fuori dall&apos;intervallo 5001~65535.</translation>
    </message>
    <message>
        <source>保存成功，请重启仪器</source>
        <translation>Operazione riuscita. Riavviare lo strumento.</translation>
    </message>
    <message>
        <source>保存成功,仪器将自动重启</source>
        <translation>Salvataggio riuscito. Il dispositivo verrà riavviato.</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>未获取到IP地址，是否保存</source>
        <translation>Indirizzo IP non ottenuto; salvare comunque?</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Salvataggio riuscito.</translation>
    </message>
    <message>
        <source>网络参数设置失败</source>
        <translation>Impostazione della rete non riuscita.</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Wi-Fi密码错误，请重新输入</source>
        <translation>Password Wi-Fi errata. Riprovare.</translation>
    </message>
    <message>
        <source>Wi-Fi名或密码错误，请重新输入</source>
        <translation>Nome o password Wi-Fi errati. Riprovare.</translation>
    </message>
    <message>
        <source>无法连接Wi-Fi</source>
        <translation>Impossibile connettersi alla rete Wi-Fi.</translation>
    </message>
    <message>
        <source>添加网络</source>
        <translation>Aggiungi rete</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Connetti alla rete</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Connessione riuscita.</translation>
    </message>
    <message>
        <source>连接失败,Wi-Fi无法连接</source>
        <translation>Connessione non riuscita. Impossibile connettersi alla rete Wi-Fi.</translation>
    </message>
    <message>
        <source>Wi-Fi已断开,请重新连接</source>
        <translation>Connessione Wi-Fi persa. Riconnettersi.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>Chiavetta USB non trovata. Inserirla e riprovare.</translation>
    </message>
    <message>
        <source>导入数据不存在</source>
        <translation>Dati non trovati.</translation>
    </message>
    <message>
        <source>仪器存储空间不足,导入失败</source>
        <translation>Memoria del dispositivo insufficiente. Importazione non riuscita.</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Importazione non riuscita.</translation>
    </message>
    <message>
        <source>数据库正忙,导入失败,请稍后重试</source>
        <translation>Il database è occupato. Importazione non riuscita; riprovare più tardi.</translation>
    </message>
    <message>
        <source>数据库文件无效,导入失败</source>
        <translation>File di database non valido. Importazione non riuscita.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Importazione riuscita. Il dispositivo verrà riavviato.</translation>
    </message>
    <message>
        <source>LED校准失败,中途拔卡</source>
        <translation>Calibrazione LED non riuscita: cartuccia estratta durante la procedura</translation>
    </message>
    <message>
        <source>温度不稳定</source>
        <translation>Temperatura non stabile</translation>
    </message>
    <message>
        <source>LED值超出范围</source>
        <translation>Valore LED fuori intervallo</translation>
    </message>
    <message>
        <source>打开工装串口失败</source>
        <translation>Apertura porta seriale dell&apos;attrezzatura non riuscita</translation>
    </message>
    <message>
        <source>工装状态错误</source>
        <translation>Errore stato attrezzatura</translation>
    </message>
    <message>
        <source>校准超时</source>
        <translation>Timeout calibrazione</translation>
    </message>
    <message>
        <source>检测偏差过大</source>
        <translation>Deviazione del risultato del test eccessiva.</translation>
    </message>
    <message>
        <source>压力超出范围</source>
        <translation>Pressione fuori intervallo</translation>
    </message>
    <message>
        <source>温度超出范围</source>
        <translation>Temperatura fuori intervallo</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>压力振幅偏小</source>
        <translation>ampiezza di pressione troppo bassa</translation>
    </message>
    <message>
        <source>泵输出值偏大</source>
        <translation>uscita pompa troppo alta</translation>
    </message>
    <message>
        <source>泵输出值偏小</source>
        <translation>uscita pompa troppo bassa</translation>
    </message>
    <message>
        <source>无可用数据</source>
        <translation>Nessun dato disponibile.</translation>
    </message>
    <message>
        <source>导出数据成功</source>
        <translation>Esportazione riuscita</translation>
    </message>
    <message>
        <source>数据导出失败</source>
        <translation>Esportazione non riuscita.</translation>
    </message>
    <message>
        <source>正在升级，请稍侯...</source>
        <translation>Aggiornamento…</translation>
    </message>
    <message>
        <source>升级失败,请重试</source>
        <translation>Aggiornamento non riuscito. Riprovare.</translation>
    </message>
    <message>
        <source>升级包错误</source>
        <translation>File di aggiornamento errato.</translation>
    </message>
    <message>
        <source>未发现升级文件</source>
        <translation>File di aggiornamento non trovato.</translation>
    </message>
    <message>
        <source>仪器所有数据将被清除，是否继续？</source>
        <translation>Tutti i dati del dispositivo verranno cancellati. Continuare?</translation>
    </message>
    <message>
        <source>仪器正在恢复出厂设备，请稍侯...</source>
        <translation>Ripristino delle impostazioni predefinite…</translation>
    </message>
    <message>
        <source>确定需要屏幕校准</source>
        <translation>Calibrare lo schermo?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有定标，是否继续?</source>
        <translation>L&apos;importazione sovrascriverà la calibrazione esistente. Continuare?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有数据，是否继续?</source>
        <translation>L&apos;importazione sovrascriverà i dati esistenti. Continuare?</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>配置文件导入成功,仪器将自动重启</source>
        <translation>Configurazione importata. Il dispositivo verrà riavviato.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行温控测试</source>
        <translation>Inserire una cartuccia test per il test termico.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>加热中...</source>
        <translation>Riscaldamento...</translation>
    </message>
    <message>
        <source>加热完成</source>
        <translation>Riscaldamento completato.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行检验</source>
        <translation>Inserire una cartuccia test prima della verifica.</translation>
    </message>
    <message>
        <source>确定需要屏幕校准？</source>
        <translation>Calibrare lo schermo?</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>升级包异常,无法升级</source>
        <translation>File di aggiornamento errato. Impossibile aggiornare.</translation>
    </message>
    <message>
        <source>升级成功，请点击确定按钮重启仪器</source>
        <translation>Aggiornamento riuscito. Premere OK per riavviare il dispositivo.</translation>
    </message>
    <message>
        <source>未发现适用本机区域的升级文件</source>
        <translation>Nessun file di aggiornamento valido per la regione di questo strumento.</translation>
    </message>
    <message>
        <source>升级包版本过低！</source>
        <translation>Versione del file di aggiornamento troppo vecchia.</translation>
    </message>
    <message>
        <source>压缩包解析异常!</source>
        <translation>File di aggiornamento danneggiato.</translation>
    </message>
    <message>
        <source>输入密码错误</source>
        <translation>Password errata</translation>
    </message>
    <message>
        <source>U盘容量不足</source>
        <translation>Spazio insufficiente sulla chiavetta USB.</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Specie</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Limite inferiore</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Limite superiore</translation>
    </message>
    <message>
        <source>下限或上限输入不能为空</source>
        <translation>Il limite inferiore o superiore non può essere vuoto.</translation>
    </message>
    <message>
        <source>下限不能大于或等于上限</source>
        <translation>Il limite superiore deve essere maggiore del limite inferiore.</translation>
    </message>
    <message>
        <source>下限不能小于XX</source>
        <translation>Il limite inferiore non può essere minore di XX.</translation>
    </message>
    <message>
        <source>上限不能大于XX</source>
        <translation>Il limite superiore non può essere maggiore di XX.</translation>
    </message>
    <message>
        <source>恢复出厂设置失败</source>
        <translation>Reset di fabbrica non riuscito</translation>
    </message>
    <message>
        <source>板卡保存的参数未知</source>
        <translation>Valori salvati nella scheda di controllo sconosciuti</translation>
    </message>
    <message>
        <source>板卡已重启，请重新进行此项</source>
        <translation>La scheda di controllo si è riavviata. Ripetere questo passaggio.</translation>
    </message>
    <message>
        <source>时间设置失败,其他设置已保存</source>
        <translation>Impostazione dell&apos;ora non riuscita; le altre impostazioni sono state salvate.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，未能清除的文件或文件夹：XX</source>
        <translation>Il reset di fabbrica non è terminato. File o cartelle non cancellati: XX</translation>
    </message>
    <message>
        <source>上次升级未能完成，后续升级无法安装，请联系客服</source>
        <translation>L&apos;ultimo aggiornamento non è stato completato. Non è possibile installare altri aggiornamenti. Contattare l&apos;assistenza.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除</source>
        <translation>Il reset di fabbrica non è terminato. Vecchi record nel database non cancellati</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除，未能清除的文件或文件夹：XX</source>
        <translation>Il reset di fabbrica non è terminato. Vecchi record nel database non cancellati. File o cartelle non cancellati: XX</translation>
    </message>
    <message>
        <source>上次升级尚未完成，请重启仪器后再升级</source>
        <translation>L&apos;ultimo aggiornamento non è ancora terminato. Riavviare il dispositivo prima di aggiornare di nuovo.</translation>
    </message>
    <message>
        <source>板卡重启后未恢复连接</source>
        <translation>La scheda di controllo non ha risposto dopo il riavvio.</translation>
    </message>
    <message>
        <source>板卡正在使用的参数未知，请重启仪器后再进行测试</source>
        <translation>I valori in uso nella scheda di controllo sono sconosciuti. Riavviare il dispositivo prima di eseguire un test.</translation>
    </message>
    <message>
        <source>正在测试，板卡未能重启，请在测试结束后重新进行此项</source>
        <translation>Test in corso: la scheda di controllo non è stata riavviata. Ripetere questo passaggio al termine del test.</translation>
    </message>
</context>
<context>
    <name>QrcodeChkWidget</name>
    <message>
        <source>左偏</source>
        <translation>Spost. sinistra</translation>
    </message>
    <message>
        <source>右偏</source>
        <translation>Spost. destra</translation>
    </message>
    <message>
        <source>上偏</source>
        <translation>Spost. alto</translation>
    </message>
    <message>
        <source>下偏</source>
        <translation>Spost. basso</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>低密度</source>
        <translation>Bassa densità</translation>
    </message>
    <message>
        <source>高密度</source>
        <translation>Alta densità</translation>
    </message>
    <message>
        <source>大尺寸</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>超大尺寸</source>
        <translation>Molto grande</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>QueryWidget</name>
    <message>
        <source>血型检测</source>
        <translation>Emogruppo</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Specie</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID campione</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Ora inizio</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Ora fine</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Gatto</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Cane</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Cavallo</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Pannello 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Pannello 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Pannello 4</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
    </message>
</context>
<context>
    <name>RNDWidget</name>
    <message>
        <source>数据错误</source>
        <translation>Errore dati</translation>
    </message>
    <message>
        <source>临时设置</source>
        <translation>Impostazioni temporanee</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Fotocamera spenta</translation>
    </message>
    <message>
        <source>显示小版本号</source>
        <translation>Mostra versione minore</translation>
    </message>
    <message>
        <source>显示夏令时标志</source>
        <translation>Mostra simbolo ora legale</translation>
    </message>
    <message>
        <source>震荡算法</source>
        <translation>Algoritmo oscillazione</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>原始算法模拟</source>
        <translation>Rielab. dati grezzi</translation>
    </message>
    <message>
        <source>模拟采样</source>
        <translation>Camp. simulato</translation>
    </message>
    <message>
        <source>后级处理算法</source>
        <translation>Post-elaborazione</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>Codice QR</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>动物类型</source>
        <translation>Specie</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Gatto</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Cane</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Cavallo</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Risultato</translation>
    </message>
    <message>
        <source>游标</source>
        <translation>Cursore</translation>
    </message>
    <message>
        <source>后级算法模拟</source>
        <translation>Calcolo post-elab.</translation>
    </message>
    <message>
        <source>正在测试，请稍后再试</source>
        <translation>Test in corso. Riprovare più tardi.</translation>
    </message>
    <message>
        <source>无法找到U盘</source>
        <translation>Chiavetta USB non trovata. Inserirla e riprovare.</translation>
    </message>
    <message>
        <source>没有可计算的csv文件</source>
        <translation>Nessun file CSV da calcolare.</translation>
    </message>
    <message>
        <source>请输入二维码</source>
        <translation>Inserire il codice QR.</translation>
    </message>
    <message>
        <source>解析二维码错误</source>
        <translation>Errore di lettura del codice QR</translation>
    </message>
    <message>
        <source>输入值无效</source>
        <translation>Valore non valido</translation>
    </message>
    <message>
        <source>计算游标失败</source>
        <translation>Calcolo del cursore non riuscito</translation>
    </message>
    <message>
        <source>正在检卡...</source>
        <translation>Verifica della cartuccia…</translation>
    </message>
    <message>
        <source>正在读取模拟采样数据...</source>
        <translation>Lettura dati di campionamento simulati…</translation>
    </message>
    <message>
        <source>模拟采样发送中</source>
        <translation>Invio dati di campionamento simulati…</translation>
    </message>
    <message>
        <source>没有找到模拟采样CSV文件</source>
        <translation>File CSV di campionamento simulato non trovato.</translation>
    </message>
    <message>
        <source>无法打开模拟采样CSV文件</source>
        <translation>Impossibile aprire il file CSV di campionamento simulato.</translation>
    </message>
    <message>
        <source>模拟采样CSV文件未打开</source>
        <translation>Il file CSV di campionamento simulato non è aperto.</translation>
    </message>
    <message>
        <source>正在保存模拟采样数据...</source>
        <translation>Salvataggio dati di campionamento simulati…</translation>
    </message>
    <message>
        <source>模拟采样发送完成</source>
        <translation>Dati di campionamento simulati inviati.</translation>
    </message>
    <message>
        <source>模拟采样发送完成，保存失败</source>
        <translation>Dati di campionamento simulati inviati, ma salvataggio non riuscito.</translation>
    </message>
    <message>
        <source>没有真实采样数据</source>
        <translation>Nessun dato di campionamento reale.</translation>
    </message>
    <message>
        <source>无法创建模拟采样数据目录</source>
        <translation>Impossibile creare la cartella dei dati di campionamento simulati.</translation>
    </message>
    <message>
        <source>保存模拟采样数据失败</source>
        <translation>Salvataggio dei dati di campionamento simulati non riuscito.</translation>
    </message>
</context>
<context>
    <name>ResultTableWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>按键1</source>
        <translation>Pulsante 1</translation>
    </message>
    <message>
        <source>按键2</source>
        <translation>Pulsante 2</translation>
    </message>
    <message>
        <source>按键3</source>
        <translation>Pulsante 3</translation>
    </message>
    <message>
        <source>按键4</source>
        <translation>Pulsante 4</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID camp.</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Risultato</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Ora test</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Emogruppo</translation>
    </message>
</context>
<context>
    <name>ResultWarningDlg</name>
    <message>
        <source>检测结果超过检测上/下限，请及时关注动物状态！</source>
        <translation>Il risultato supera il limite di misura superiore/inferiore. Tenere sotto stretta osservazione l&apos;animale!</translation>
    </message>
    <message>
        <source>注：以下情况也可能导致结果超过检测上/下限</source>
        <translation>Nota: anche le seguenti condizioni possono portare il risultato oltre i limiti di misura</translation>
    </message>
    <message>
        <source>1、样本中有气泡或少量凝块；</source>
        <translation>1. Bolle d&apos;aria o piccoli coaguli nel campione;</translation>
    </message>
    <message>
        <source>2、检测卡与样本类型不匹配；</source>
        <translation>2. Cartuccia test e tipo di campione non corrispondenti;</translation>
    </message>
    <message>
        <source>3、抗凝血未按比例制备或充分混匀.</source>
        <translation>3. Sangue anticoagulato non preparato nella giusta proporzione o non ben miscelato.</translation>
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
        <translation>Calibr. schermo</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
    </message>
</context>
<context>
    <name>SelectLanWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>SelfCheckFaultWidget</name>
    <message>
        <source>故障信息</source>
        <translation>Informazioni guasto</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Cancella</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardDialog</name>
    <message>
        <source>二维码扫描失败。</source>
        <translation>Scansione del codice non riuscita.</translation>
    </message>
    <message>
        <source>1.请先检查自检卡是否插入</source>
        <translation>1. Verificare prima che la cartuccia di autotest sia inserita</translation>
    </message>
    <message>
        <source>2.如果自检卡已插入，点击“继续”</source>
        <translation>2. Se la cartuccia di autotest è inserita, premere «Continua»</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continua</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardWidget</name>
    <message>
        <source>请插入自检卡</source>
        <translation>Inserire la cartuccia di autotest</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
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
        <translation>Autotest</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>仪器自检</source>
        <translation>Autotest</translation>
    </message>
</context>
<context>
    <name>SelfCheckingWidget</name>
    <message>
        <source>仪器自检</source>
        <translation>Autotest strumento</translation>
    </message>
    <message>
        <source>插卡模块自检</source>
        <translation>Alloggiamento cartuccia</translation>
    </message>
    <message>
        <source>摄像头自检</source>
        <translation>Fotocamera</translation>
    </message>
    <message>
        <source>加热模块自检</source>
        <translation>Riscaldatore</translation>
    </message>
    <message>
        <source>光学模块自检</source>
        <translation>Ottica</translation>
    </message>
    <message>
        <source>泵模块自检</source>
        <translation>Pompa</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>网络设置</source>
        <translation>Rete</translation>
    </message>
    <message>
        <source>Plexa设置</source>
        <translation>Plexa</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>Impostazioni LIS</translation>
    </message>
    <message>
        <source>日常维护</source>
        <translation>Manutenzione</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Avanzate</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>关于信息</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Spegni</translation>
    </message>
    <message>
        <source>确定要关机？</source>
        <translation>Spegnere lo strumento?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>StartDtSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设置日期和时间</source>
        <translation>Imposta data e ora</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>自动同步时间</source>
        <translation>Sincronizza automaticamente l&apos;ora</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>Fuso orario</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Ora</translation>
    </message>
</context>
<context>
    <name>StartLanSetting</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>请选择一种语言</source>
        <translation>Selezionare la lingua</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Avanti</translation>
    </message>
</context>
<context>
    <name>StartMainWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>StartNetworkWiget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Connessione...</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Connetti autom.</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Seleziona rete</translation>
    </message>
    <message>
        <source>先连接网络再进行下一步</source>
        <translation>Connettersi alla rete prima di passare al passo successivo</translation>
    </message>
</context>
<context>
    <name>StatusButton</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>SystemSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Fuso orario</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>Data e ora</translation>
    </message>
    <message>
        <source>显示亮度</source>
        <translation>Luminosità schermo</translation>
    </message>
    <message>
        <source>提示音量</source>
        <translation>Volume avvisi</translation>
    </message>
    <message>
        <source>加样音量</source>
        <translation>Volume aggiunta campione</translation>
    </message>
    <message>
        <source>键盘音量</source>
        <translation>Volume tastiera</translation>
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
        <translation>Archivio</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Impost.</translation>
    </message>
</context>
<context>
    <name>TestErrorDetailWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Errore test</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Codice errore:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
    </message>
</context>
<context>
    <name>TestErrorWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Errore test</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Codice errore:</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Errore sconosciuto</translation>
    </message>
</context>
<context>
    <name>TestResultDetailWidget</name>
    <message>
        <source>检测结果</source>
        <translation>Risultato</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo di campione</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID campione</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nome animale</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Specie</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lotto cartuccia</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Ora test</translation>
    </message>
    <message>
        <source>血型结果</source>
        <translation>Gruppo sanguigno</translation>
    </message>
    <message>
        <source>结果解析</source>
        <translation>Interpretazione</translation>
    </message>
    <message>
        <source>临床意义</source>
        <translation>Signif. clinico</translation>
    </message>
    <message>
        <source>注意：检测结果超限，请结合临床症状判断或复检</source>
        <translation>Nota: risultato fuori intervallo. Valutare con i sintomi clinici o ripetere il test.</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Emogruppo</translation>
    </message>
    <message>
        <source>该样本检测结果为</source>
        <translation>Risultato del test per questo campione: </translation>
    </message>
    <message>
        <source>鉴定血型，保障输血安全与配种安全，建立供血库。</source>
        <translation>La determinazione dell&apos;emogruppo garantisce la sicurezza di trasfusioni e accoppiamenti e aiuta a creare una banca di donatori</translation>
    </message>
    <message>
        <source>该样本检测结果无效。</source>
        <translation>Il risultato del test di questo campione non è valido.</translation>
    </message>
    <message>
        <source>请按检测要求重新检测。</source>
        <translation>Ripetere il test secondo le istruzioni.</translation>
    </message>
    <message>
        <source>检测结果供临床参考，请结合临床情况综合评估。</source>
        <translation>I risultati sono di supporto clinico. Valutarli insieme al quadro clinico complessivo.</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Basso</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Alto</translation>
    </message>
</context>
<context>
    <name>TestResultWidget</name>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Estrarre la cartuccia test usata</translation>
    </message>
</context>
<context>
    <name>TestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Test in corso</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>Il test precedente non è terminato; riprovare più tardi</translation>
    </message>
    <message>
        <source>血型检测启动失败，请确认定位图及算法配置</source>
        <translation>Test emogruppo non avviato; verificare l&apos;immagine di posizionamento e la configurazione dell&apos;algoritmo</translation>
    </message>
    <message>
        <source>血型检测结果保存失败</source>
        <translation>Risultato dell&apos;emogruppo non salvato</translation>
    </message>
</context>
<context>
    <name>TimeWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>TouchTest</name>
    <message>
        <source>TouchTest</source>
        <translation>TouchTest</translation>
    </message>
</context>
<context>
    <name>VersionInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Informazioni versione</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Versione SW</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Versione FW</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>SN</translation>
    </message>
    <message>
        <source>正在查找升级包,请稍候...</source>
        <translation>Ricerca del pacchetto di aggiornamento…</translation>
    </message>
    <message>
        <source>正在解压升级包,请稍候...</source>
        <translation>Estrazione del pacchetto di aggiornamento...</translation>
    </message>
</context>
<context>
    <name>WarningLabel</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <translation>Abilita/Nascondi Wi-Fi</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Abilita</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Nascondi</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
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
        <translation>Dettagli</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>已启用DHCP</source>
        <translation>DHCP abilitato</translation>
    </message>
    <message>
        <source>物理地址</source>
        <translation>Indirizzo fisico</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Gateway predefinito</translation>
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
        <translation>Rete</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Modalità rete</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Cablata</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>如果网络支持此设置，则可以获取自动指派的IP设置，否则，您需要从网络系统管理员处获得适当的IP地址</source>
        <translation>Se la rete lo supporta, le impostazioni IP possono essere assegnate automaticamente. In caso contrario, richiedere all&apos;amministratore di rete le impostazioni IP appropriate.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatica</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Inserire l&apos;indirizzo IP.</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>请输入子网掩码</source>
        <translation>Inserire la subnet mask.</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Gateway predefinito</translation>
    </message>
    <message>
        <source>自动获得DNS服务器地址</source>
        <translation>Ottieni automaticamente l&apos;indirizzo del server DNS</translation>
    </message>
    <message>
        <source>使用下面的DNS服务器地址</source>
        <translation>Usa i seguenti indirizzi del server DNS</translation>
    </message>
    <message>
        <source>首选DNS服务器</source>
        <translation>Server DNS preferito</translation>
    </message>
    <message>
        <source>备用DNS服务器</source>
        <translation>Server DNS alternativo</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Dettagli</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Dettagli</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Gateway predefinito</translation>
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
        <translation>Rete</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Modalità rete</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Cablata</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Connetti autom.</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Seleziona rete</translation>
    </message>
</context>
<context>
    <name>_4GWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>ICCID:</source>
        <translation>ICCID:</translation>
    </message>
    <message>
        <source>获取ICCID</source>
        <translation>Ottieni ICCID</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>Stato:</translation>
    </message>
    <message>
        <source>获取状态</source>
        <translation>Ottieni stato</translation>
    </message>
    <message>
        <source>信号强度:</source>
        <translation>Intensità segnale:</translation>
    </message>
    <message>
        <source>获取信号强度</source>
        <translation>Ottieni segnale</translation>
    </message>
</context>
</TS>
