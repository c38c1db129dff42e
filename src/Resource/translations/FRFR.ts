<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="zh_CN">
<context>
    <name>AboutInformationWidget</name>
    <message>
        <source>关于信息</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>仪器名称</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>四通道全自动凝血分析仪 </source>
        <translation>Analyseur de coagulation automatique</translation>
    </message>
    <message>
        <source>仪器类型</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Logiciel</translation>
    </message>
    <message>
        <source>4G库版本</source>
        <translation>Bibliothèque 4G</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Firmware</translation>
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
        <translation>Précédent</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Lancer le test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Délai de dépôt dépassé. Retirez la carte et réessayez, ou changez de carte</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Compte à rebours</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Remplissez le tube anticoagulant de sang total jusqu&apos;au trait et retournez-le pour mélanger</translation>
    </message>
    <message>
        <source>②请加入100μL全血样本</source>
        <translation>② Déposez 100&#xa0;μL de sang total</translation>
    </message>
    <message>
        <source>①采集静脉血 ≥600 μL，并于 30 s 内转移 500 μL 至配备的 EDTA-K2 抗凝采血管中，随即上下颠倒混匀 10 次。</source>
        <translation>① Prélevez au moins 600&#xa0;μL de sang veineux et, dans les 30&#xa0;s, transférez 500&#xa0;μL dans le tube EDTA-K2 fourni, puis retournez-le 10 fois pour mélanger.</translation>
    </message>
    <message>
        <source>②使用移液器吸取 100 μL 抗凝血加入到稀释液中，上下颠倒混匀 10 次。</source>
        <translation>② À la pipette, ajoutez 100&#xa0;μL de sang anticoagulé au diluant, puis retournez le tube 10 fois pour mélanger.</translation>
    </message>
    <message>
        <source>③用移液枪吸取100 μL样本，悬空滴加至检测卡内孔，点击开始检测。</source>
        <translation>③ À la pipette, déposez 100&#xa0;μL d&apos;échantillon dans le puits intérieur de la carte, sans la toucher, puis appuyez sur Lancer le test.</translation>
    </message>
</context>
<context>
    <name>AddFibWidget</name>
    <message>
        <source>上一步</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Lancer le test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Délai de dépôt dépassé. Retirez la carte et réessayez, ou changez de carte</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Remplissez le tube anticoagulant de sang total jusqu&apos;au trait et retournez-le pour mélanger</translation>
    </message>
    <message>
        <source>②取 200μL 全血样本置于稀释液管中，上下颠倒混匀</source>
        <translation>② Versez 200&#xa0;μL de sang total dans le tube de diluant et retournez-le pour mélanger</translation>
    </message>
    <message>
        <source>③请加入 100μL 稀释后的全血样本</source>
        <translation>③ Déposez 100&#xa0;μL de sang total dilué</translation>
    </message>
</context>
<context>
    <name>AddNetworkDialog</name>
    <message>
        <source>名称</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Saisissez le nom du réseau Wi-Fi.</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Saisissez le mot de passe Wi-Fi.</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Échec de la connexion.</translation>
    </message>
    <message>
        <source>正在连接中...</source>
        <translation>Connexion…</translation>
    </message>
</context>
<context>
    <name>AddSampleWidget</name>
    <message>
        <source>①请拔掉针头
     排出气泡</source>
        <translation>① Retirez l&apos;aiguille
     et chassez les bulles d&apos;air</translation>
    </message>
    <message>
        <source>②请在采血后30s内
    悬空滴加足量样本</source>
        <translation>② Sous 30&#xa0;s après la prise,
    déposez assez de sang sans contact</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Lancer le test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Délai de dépôt dépassé. Retirez la carte et réessayez, ou changez de carte</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Compte à rebours</translation>
    </message>
</context>
<context>
    <name>AddSampleWindow</name>
    <message>
        <source>样本准备</source>
        <translation>Préparation de l&apos;échantillon</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Type d&apos;échantillon</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nom de l&apos;animal</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenancePasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>请输入高级维护密码</source>
        <translation>Saisissez le mot de passe de maintenance avancée.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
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
        <translation>Avancé</translation>
    </message>
    <message>
        <source>云服务测试</source>
        <translation>Test cloud</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Réglages usine</translation>
    </message>
    <message>
        <source>屏幕校准</source>
        <translation>Calibrage écran</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Import de données</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Param. de base</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Test chauffage</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Config. régionale</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>AgingWidget</name>
    <message>
        <source>常温老化</source>
        <translation>Vieillissement
T. ambiante</translation>
    </message>
    <message>
        <source>高温老化</source>
        <translation>Vieillissement
haute T.</translation>
    </message>
</context>
<context>
    <name>AreaConfig</name>
    <message>
        <source>未找到区域配置文件</source>
        <translation>Config. régionale introuvable</translation>
    </message>
    <message>
        <source>无法打开配置文件</source>
        <translation>Impossible d&apos;ouvrir la config.</translation>
    </message>
    <message>
        <source>读取配置文件失败</source>
        <translation>Échec de lecture de la config.</translation>
    </message>
    <message>
        <source>配置数据解密失败</source>
        <translation>Échec du déchiffrement de la config.</translation>
    </message>
    <message>
        <source>配置文件CRC校验失败</source>
        <translation>Échec du contrôle CRC de la config.</translation>
    </message>
    <message>
        <source>区域配置包含无法保存的字符</source>
        <translation>La config. régionale contient des caractères impossibles à enregistrer</translation>
    </message>
    <message>
        <source>仪器配置编号为空</source>
        <translation>L&apos;ID de configuration de l&apos;appareil est vide.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>Clé USB introuvable. Insérez-la et réessayez.</translation>
    </message>
    <message>
        <source>解压区域配置文件失败</source>
        <translation>Échec d&apos;extraction de la config. régionale</translation>
    </message>
    <message>
        <source>复制logo文件失败</source>
        <translation>Échec de la copie du fichier logo</translation>
    </message>
</context>
<context>
    <name>AreaConfigWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Config. régionale</translation>
    </message>
    <message>
        <source>配置编号</source>
        <translation>N° config.</translation>
    </message>
    <message>
        <source>服务器</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>中国大陆</source>
        <translation>Chine continentale</translation>
    </message>
    <message>
        <source>国外</source>
        <translation>International</translation>
    </message>
    <message>
        <source>时间同步</source>
        <translation>Synchro heure auto</translation>
    </message>
    <message>
        <source>Wi-Fi功能</source>
        <translation>Fonction Wi-Fi</translation>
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
        <translation>Services cloud</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>Mise à jour à distance</translation>
    </message>
    <message>
        <source>时序更新</source>
        <translation>Mise à jour des séquences</translation>
    </message>
    <message>
        <source>检测数据上报</source>
        <translation>Envoi des données de test</translation>
    </message>
    <message>
        <source>Varnel定制</source>
        <translation>Personnalisation Varnel</translation>
    </message>
</context>
<context>
    <name>BloodTypeAlgoThread</name>
    <message>
        <source>血型检测拍照失败</source>
        <translation>Échec de la capture d&apos;image du groupage sanguin.</translation>
    </message>
    <message>
        <source>血型检测采样数据格式错误</source>
        <translation>Format des données d&apos;acquisition du groupage incorrect.</translation>
    </message>
    <message>
        <source>血型检测采样数据接收超时</source>
        <translation>Délai dépassé à la réception des données d&apos;acquisition du groupage.</translation>
    </message>
    <message>
        <source>血型检测拍照超时</source>
        <translation>Délai dépassé pour la capture d&apos;image du groupage.</translation>
    </message>
    <message>
        <source>血型检测图像保存失败</source>
        <translation>Échec de l&apos;enregistrement de l&apos;image du groupage.</translation>
    </message>
    <message>
        <source>血型算法执行超时</source>
        <translation>Délai dépassé pour l&apos;algorithme de groupage.</translation>
    </message>
    <message>
        <source>血型算法执行失败</source>
        <translation>Échec de l&apos;algorithme de groupage.</translation>
    </message>
</context>
<context>
    <name>BootWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Initialisation…</translation>
    </message>
</context>
<context>
    <name>CardInfoCheckWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>检测卡信息校验中</source>
        <translation>Vérification de la carte</translation>
    </message>
    <message>
        <source>二维码解析错误
 请拔卡重试或更换检测卡</source>
        <translation>Code illisible
Retirez la carte et réessayez, ou changez de carte</translation>
    </message>
    <message>
        <source>血型检测定位图获取失败，请拔卡重试</source>
        <translation>Image de repérage du groupage non obtenue. Retirez la carte et réessayez</translation>
    </message>
    <message>
        <source>当前试剂已过期XX天。
如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?</source>
        <translation>Le réactif est périmé (jours depuis la péremption&#xa0;: XX).
Si vous continuez, les résultats ne sont pas garantis. Continuer&#x202f;?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Carte périmée
Utilisez une carte non périmée</translation>
    </message>
    <message>
        <source>此卡为自检卡，请插入检测卡</source>
        <translation>Ceci est une carte d&apos;autotest. Insérez une carte test</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Groupage sanguin</translation>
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
        <translation>Activer le serveur cloud</translation>
    </message>
    <message>
        <source>启用测试服务器</source>
        <translation>Activer le serveur de test</translation>
    </message>
    <message>
        <source>信号强度</source>
        <translation>Intensité du signal</translation>
    </message>
    <message>
        <source>Ping状态</source>
        <translation>État du ping</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Adresse IP</translation>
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
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>DailyMaintenanceWidget</name>
    <message>
        <source>日常维护</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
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
        <translation>Recherche de la clé USB…</translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>生产日期</source>
        <translation>Date de prod.</translation>
    </message>
</context>
<context>
    <name>DustFilterReminderDialog</name>
    <message>
        <source>稍后</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>已更换</source>
        <translation>Remplacé</translation>
    </message>
    <message>
        <source>防尘棉到期提醒</source>
        <translation>Rappel&#xa0;: filtre anti-poussière</translation>
    </message>
    <message>
        <source>防尘棉已超过30天未更换，请及时更换防尘棉。</source>
        <translation>Le filtre anti-poussière n&apos;a pas été remplacé depuis plus de 30&#xa0;jours. Veuillez le remplacer rapidement.</translation>
    </message>
</context>
<context>
    <name>EditDoctorDialog</name>
    <message>
        <source>编辑</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Saisissez le nom</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Vétérinaire biologiste</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Vétérinaire traitant</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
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
        <translation>Mise à jour en cours. Ne pas éteindre…</translation>
    </message>
</context>
<context>
    <name>ExportWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>请选择导出数据</source>
        <translation>Sélectionnez les données.</translation>
    </message>
    <message>
        <source> 测试数据</source>
        <translation> Données de test</translation>
    </message>
    <message>
        <source> 质控数据</source>
        <translation> Données QC</translation>
    </message>
    <message>
        <source> 自检数据</source>
        <translation> Données d&apos;autotest</translation>
    </message>
    <message>
        <source> 数据库</source>
        <translation> Base de données</translation>
    </message>
    <message>
        <source> 日志</source>
        <translation> Journal</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Date de fin</translation>
    </message>
</context>
<context>
    <name>ExportingDialog</name>
    <message>
        <source>正在导出</source>
        <translation>Export en cours</translation>
    </message>
    <message>
        <source>正在导出，请稍候...</source>
        <translation>Export en cours…</translation>
    </message>
</context>
<context>
    <name>FileShowDialog</name>
    <message>
        <source>选择文件</source>
        <translation>Sélectionner un fichier</translation>
    </message>
</context>
<context>
    <name>HeatTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Test chauffage</translation>
    </message>
    <message>
        <source>温控测试</source>
        <translation>Test thermique</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>热学温度</source>
        <translation>Temp. thermique</translation>
    </message>
</context>
<context>
    <name>HeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Chauffage en cours</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID échantillon</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Type d&apos;échantillon</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nom de l&apos;animal</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Espèce</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot carte</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Délai de chauffage dépassé. Retirez la carte et réessayez, ou contactez le service client</translation>
    </message>
</context>
<context>
    <name>HospitalInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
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
        <translation>Type de données à importer</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Import de données</translation>
    </message>
    <message>
        <source>导入定标</source>
        <translation>Importer l&apos;étalonnage</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>N&apos;éteignez pas l&apos;appareil et ne retirez pas la clé USB.</translation>
    </message>
</context>
<context>
    <name>ImportingDialog</name>
    <message>
        <source>正在导入</source>
        <translation>Import en cours…</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>N&apos;éteignez pas l&apos;appareil et ne retirez pas la clé USB.</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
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
        <translation>ID échantillon</translation>
    </message>
    <message>
        <source>请输入样本编号</source>
        <translation>Saisissez l&apos;ID échantillon</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nom de l&apos;animal</translation>
    </message>
    <message>
        <source>宠物性别</source>
        <translation>Sexe</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Mâle</translation>
    </message>
    <message>
        <source>雄性（已绝育）</source>
        <translation>Mâle (castré)</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Femelle</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Femelle (stérilisée)</translation>
    </message>
    <message>
        <source>宠物年龄</source>
        <translation>Âge</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>ans</translation>
    </message>
    <message>
        <source>月</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>周</source>
        <translation>semaines</translation>
    </message>
    <message>
        <source>天</source>
        <translation>jours</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>Test&#xa0;:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>Type d&apos;échantillon&#xa0;:</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Espèce</translation>
    </message>
    <message>
        <source>请选择动物种类</source>
        <translation>Sélectionnez l&apos;espèce</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Chien</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Cheval</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>样本编号输入错误，不能全部为0</source>
        <translation>ID échantillon non valide&#xa0;: il ne peut pas contenir que des zéros</translation>
    </message>
</context>
<context>
    <name>InsertCardWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Insérez une carte test</translation>
    </message>
    <message>
        <source>*请插入检测卡后采集样本，“滴”声后，插卡成功</source>
        <translation>*Insérez la carte avant de prélever l&apos;échantillon&#x202f;; le bip confirme que la carte est en place</translation>
    </message>
</context>
<context>
    <name>InstallCodeThread</name>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>Clé USB introuvable. Insérez-la et réessayez.</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>Fichier d&apos;étalonnage introuvable.</translation>
    </message>
    <message>
        <source>定标文件名错误</source>
        <translation>Nom du fichier d&apos;étalonnage incorrect.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Import réussi. L&apos;appareil va redémarrer.</translation>
    </message>
    <message>
        <source>解压定标文件失败</source>
        <translation>Échec de la décompression du fichier d&apos;étalonnage.</translation>
    </message>
    <message>
        <source>定标压缩文件错误</source>
        <translation>Archive d&apos;étalonnage incorrecte.</translation>
    </message>
    <message>
        <source>定标文件错误</source>
        <translation>Fichier d&apos;étalonnage incorrect.</translation>
    </message>
    <message>
        <source>数据库操作错误</source>
        <translation>Erreur d&apos;opération sur la base de données.</translation>
    </message>
    <message>
        <source>定标文件版本低，无法导入</source>
        <translation>Échec de l&apos;import&#xa0;: version du fichier d&apos;étalonnage trop ancienne.</translation>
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
        <translation>Panel 4</translation>
    </message>
</context>
<context>
    <name>LisThread</name>
    <message>
        <source>检测结果无效，无法上传LIS</source>
        <translation>Résultats non valides&#xa0;: envoi au LIS impossible.</translation>
    </message>
    <message>
        <source>上传LIS失败</source>
        <translation>Échec de l&apos;envoi au LIS</translation>
    </message>
    <message>
        <source>上传LIS成功</source>
        <translation>Envoi au LIS réussi.</translation>
    </message>
    <message>
        <source>LIS拒绝了结果，将再次发送</source>
        <translation>Le LIS a refusé le résultat&#x202f;; il sera renvoyé.</translation>
    </message>
    <message>
        <source>LIS尚未确认结果，将再次发送</source>
        <translation>Le LIS n&apos;a pas encore confirmé le résultat&#x202f;; il sera renvoyé.</translation>
    </message>
</context>
<context>
    <name>ListSettingWidget</name>
    <message>
        <source>LIS设置</source>
        <translation>Réglages LIS</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Saisissez l&apos;adresse IP.</translation>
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
        <translation>Saisissez le port.</translation>
    </message>
</context>
<context>
    <name>McuParamWidget</name>
    <message>
        <source>LED1亮度</source>
        <translation>Luminosité LED 1</translation>
    </message>
    <message>
        <source>LED2亮度</source>
        <translation>Luminosité LED 2</translation>
    </message>
    <message>
        <source>LED3亮度</source>
        <translation>Luminosité LED 3</translation>
    </message>
    <message>
        <source>LED4亮度</source>
        <translation>Luminosité LED 4</translation>
    </message>
    <message>
        <source>LED5亮度</source>
        <translation>Luminosité LED 5</translation>
    </message>
    <message>
        <source>LED6亮度</source>
        <translation>Luminosité LED 6</translation>
    </message>
    <message>
        <source>LED7亮度</source>
        <translation>Luminosité LED 7</translation>
    </message>
    <message>
        <source>LED8亮度</source>
        <translation>Luminosité LED 8</translation>
    </message>
    <message>
        <source>LED9亮度</source>
        <translation>Luminosité LED 9</translation>
    </message>
    <message>
        <source>LED10亮度</source>
        <translation>Luminosité LED 10</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Param. de base</translation>
    </message>
    <message>
        <source>泵参数</source>
        <translation>Paramètres pompe</translation>
    </message>
    <message>
        <source>泵1周期</source>
        <translation>Cycle pompe 1</translation>
    </message>
    <message>
        <source>泵2周期</source>
        <translation>Cycle pompe 2</translation>
    </message>
    <message>
        <source>泵3周期</source>
        <translation>Cycle pompe 3</translation>
    </message>
    <message>
        <source>泵4周期</source>
        <translation>Cycle pompe 4</translation>
    </message>
    <message>
        <source>LED参数</source>
        <translation>Paramètres LED</translation>
    </message>
</context>
<context>
    <name>NewCalendarWidget</name>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>dim.</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>lun.</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>mar.</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>mer.</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>jeu.</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>ven.</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>sam.</translation>
    </message>
    <message>
        <source>一月</source>
        <translation>janv.</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>févr.</translation>
    </message>
    <message>
        <source>三月</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>avr.</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>juil.</translation>
    </message>
    <message>
        <source>八月</source>
        <translation>août</translation>
    </message>
    <message>
        <source>九月</source>
        <translation>sept.</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>oct.</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>nov.</translation>
    </message>
    <message>
        <source>十二月</source>
        <translation>déc.</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Date de fin</translation>
    </message>
</context>
<context>
    <name>NewDoctorDialog</name>
    <message>
        <source>新增</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Saisissez le nom</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Vétérinaire biologiste</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Vétérinaire traitant</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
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
        <translation>Étalonnage pression</translation>
    </message>
    <message>
        <source>NTC校准</source>
        <translation>Étalonnage NTC</translation>
    </message>
    <message>
        <source>LED校准</source>
        <translation>Étalonnage LED</translation>
    </message>
    <message>
        <source>泵周期校准</source>
        <translation>Étalonnage cycle pompe</translation>
    </message>
</context>
<context>
    <name>ParamCheckWidget</name>
    <message>
        <source>常温压力检验</source>
        <translation>Contrôle pression T. ambiante</translation>
    </message>
    <message>
        <source>高温压力检验</source>
        <translation>Contrôle pression haute T.</translation>
    </message>
    <message>
        <source>NTC检验</source>
        <translation>Contrôle NTC</translation>
    </message>
    <message>
        <source>LED检验</source>
        <translation>Contrôle LED</translation>
    </message>
    <message>
        <source>泵周期检验</source>
        <translation>Contrôle cycle pompe</translation>
    </message>
</context>
<context>
    <name>PersonaliseWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>样本编号规则</source>
        <translation>Numérotation des échantillons</translation>
    </message>
    <message>
        <source>样本编号录入方式</source>
        <translation>Saisie de l&apos;ID échantillon</translation>
    </message>
    <message>
        <source>自动递增</source>
        <translation>Incrémentation auto</translation>
    </message>
    <message>
        <source>手动输入</source>
        <translation>Saisie manuelle</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Préfixe</translation>
    </message>
    <message>
        <source>开机后下一个样本编号</source>
        <translation>Repartir de 0001</translation>
    </message>
    <message>
        <source>开机继续关机前的样本编号</source>
        <translation>Poursuivre la série</translation>
    </message>
    <message>
        <source>FIB单位</source>
        <translation>Unité FIB</translation>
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
        <translation>Valeurs réf.</translation>
    </message>
    <message>
        <source>加样提醒</source>
        <translation>Rappel de dépôt d&apos;échantillon</translation>
    </message>
    <message>
        <source>提醒频次</source>
        <translation>Fréquence de rappel</translation>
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
        <translation>Mode de connexion</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Saisissez l&apos;adresse IP.</translation>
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
        <translation>Saisissez le port.</translation>
    </message>
    <message>
        <source>无效数据上传Plexa</source>
        <translation>Envoyer les résultats non valides à Plexa</translation>
    </message>
</context>
<context>
    <name>ProductionMain</name>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>QCAddSampleWidget</name>
    <message>
        <source>请加入质控品</source>
        <translation>Déposez le contrôle.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lot contrôle</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot carte</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Lancer le test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Délai de dépôt dépassé. Retirez la carte et réessayez, ou changez de carte.</translation>
    </message>
</context>
<context>
    <name>QCCardInfoCheckWidget</name>
    <message>
        <source>暂不支持血型质控，请更换凝血检测卡</source>
        <translation>Le QC du groupage sanguin n&apos;est pas encore disponible. Utilisez une carte test de coagulation.</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Carte périmée
Utilisez une carte non périmée</translation>
    </message>
</context>
<context>
    <name>QCHeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Chauffage en cours</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lot contrôle</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot carte</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Délai de chauffage dépassé. Retirez la carte et réessayez, ou contactez le service client.</translation>
    </message>
</context>
<context>
    <name>QCInputInformationWidget</name>
    <message>
        <source>质控设置</source>
        <translation>Réglages QC</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lot contrôle</translation>
    </message>
    <message>
        <source>请输入质控品批号</source>
        <translation>Saisissez le lot du contrôle.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot carte</translation>
    </message>
    <message>
        <source>质控品水平</source>
        <translation>Niveau de contrôle</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Limite basse</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Limite haute</translation>
    </message>
    <message>
        <source>aPTT</source>
        <translation>aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT下限</source>
        <translation>Saisir limite basse aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT上限</source>
        <translation>Saisir limite haute aPTT</translation>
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
        <translation>Saisir limite basse PT</translation>
    </message>
    <message>
        <source>请输入PT上限</source>
        <translation>Saisir limite haute PT</translation>
    </message>
    <message>
        <source>FIB</source>
        <translation>FIB</translation>
    </message>
    <message>
        <source>请输入FIB下限</source>
        <translation>Saisir limite basse FIB</translation>
    </message>
    <message>
        <source>请输入FIB上限</source>
        <translation>Saisir limite haute FIB</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>TT</translation>
    </message>
    <message>
        <source>请输入TT下限</source>
        <translation>Saisir limite basse TT</translation>
    </message>
    <message>
        <source>请输入TT上限</source>
        <translation>Saisir limite haute TT</translation>
    </message>
    <message>
        <source>请输入ACT下限</source>
        <translation>Saisir limite basse ACT</translation>
    </message>
    <message>
        <source>请输入ACT上限</source>
        <translation>Saisir limite haute ACT</translation>
    </message>
    <message>
        <source>质控品批号不存在</source>
        <translation>Ce lot de contrôle n&apos;existe pas.</translation>
    </message>
    <message>
        <source>质控品水平和批次不一致</source>
        <translation>Le niveau et le lot du contrôle ne correspondent pas.</translation>
    </message>
    <message>
        <source>FIB上下限必须为非负整数</source>
        <translation>Les limites FIB doivent être des entiers positifs ou nuls.</translation>
    </message>
    <message>
        <source>FIB上下限最多保留两位小数</source>
        <translation>Les limites FIB ont au plus deux décimales.</translation>
    </message>
</context>
<context>
    <name>QCQueryWidget</name>
    <message>
        <source>查询</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Panel 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Panel 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Panel 4</translation>
    </message>
</context>
<context>
    <name>QCResultDetailWidget</name>
    <message>
        <source>质控结果</source>
        <translation>Résultat QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lot contrôle</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot carte</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Date du test</translation>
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
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Insérez une carte test.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Voulez-vous vraiment annuler le test&#x202f;?</translation>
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
        <translation>Résultat QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lot contrôle</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot carte</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Date du test</translation>
    </message>
</context>
<context>
    <name>QCTestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Test en cours</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>Le test précédent n&apos;est pas terminé&#x202f;; réessayez plus tard</translation>
    </message>
</context>
<context>
    <name>QCqueryResultsWidget</name>
    <message>
        <source>查询</source>
        <translation>Rechercher</translation>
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
        <translation>Ouest de la ligne de changement de date</translation>
    </message>
    <message>
        <source>中途岛，萨摩亚群岛</source>
        <translation>Îles Midway, Samoa</translation>
    </message>
    <message>
        <source>夏威夷</source>
        <translation>Hawaï</translation>
    </message>
    <message>
        <source>阿拉斯加</source>
        <translation>Alaska</translation>
    </message>
    <message>
        <source>太平洋时间(美国和加拿大)，蒂华纳</source>
        <translation>Heure du Pacifique (É.-U. et Canada), Tijuana</translation>
    </message>
    <message>
        <source>山地时间(美国和加拿大)</source>
        <translation>Heure des Rocheuses (É.-U. et Canada)</translation>
    </message>
    <message>
        <source>中部时间(美国和加拿大)，墨西哥城</source>
        <translation>Heure du Centre (É.-U. et Canada), Mexico</translation>
    </message>
    <message>
        <source>东部时间(美国和加拿大)，波哥大，利马</source>
        <translation>Heure de l&apos;Est (É.-U. et Canada), Bogota, Lima</translation>
    </message>
    <message>
        <source>大西洋时间(加拿大)，加拉加斯，拉巴斯</source>
        <translation>Heure de l&apos;Atlantique (Canada), Caracas, La Paz</translation>
    </message>
    <message>
        <source>纽芬兰</source>
        <translation>Terre-Neuve</translation>
    </message>
    <message>
        <source>巴西利亚，布宜诺斯艾利斯，乔治敦</source>
        <translation>Brasilia, Buenos Aires, Georgetown</translation>
    </message>
    <message>
        <source>中大西洋</source>
        <translation>Centre-Atlantique</translation>
    </message>
    <message>
        <source>亚速尔群岛，佛得角群岛</source>
        <translation>Açores, îles du Cap-Vert</translation>
    </message>
    <message>
        <source>都柏林，爱丁堡，伦敦，里斯本</source>
        <translation>Dublin, Édimbourg, Londres, Lisbonne</translation>
    </message>
    <message>
        <source>阿姆斯特丹，柏林，罗马，巴黎，马德里</source>
        <translation>Amsterdam, Berlin, Rome, Paris, Madrid</translation>
    </message>
    <message>
        <source>雅典，伊斯坦布尔，开罗，赫尔辛基</source>
        <translation>Athènes, Istanbul, Le Caire, Helsinki</translation>
    </message>
    <message>
        <source>莫斯科，圣彼得堡，内罗毕，科威特，利雅得</source>
        <translation>Moscou, Saint-Pétersbourg, Nairobi, Koweït, Riyad</translation>
    </message>
    <message>
        <source>德黑兰</source>
        <translation>Téhéran</translation>
    </message>
    <message>
        <source>阿布扎比，巴库，马斯喀特，第比利斯</source>
        <translation>Abou Dabi, Bakou, Mascate, Tbilissi</translation>
    </message>
    <message>
        <source>喀布尔</source>
        <translation>Kaboul</translation>
    </message>
    <message>
        <source>伊斯兰堡，卡拉奇，塔什干</source>
        <translation>Islamabad, Karachi, Tachkent</translation>
    </message>
    <message>
        <source>钦奈，加尔各答，孟买，新德里</source>
        <translation>Chennai, Calcutta, Mumbai, New Delhi</translation>
    </message>
    <message>
        <source>加德满都</source>
        <translation>Katmandou</translation>
    </message>
    <message>
        <source>阿拉木图，达卡，新西伯利亚</source>
        <translation>Almaty, Dacca, Novossibirsk</translation>
    </message>
    <message>
        <source>仰光</source>
        <translation>Rangoun</translation>
    </message>
    <message>
        <source>曼谷，河内，雅加达</source>
        <translation>Bangkok, Hanoï, Jakarta</translation>
    </message>
    <message>
        <source>北京，重庆，香港特别行政区，乌鲁木齐</source>
        <translation>Pékin, Chongqing, Hong Kong, Urumqi</translation>
    </message>
    <message>
        <source>东京，首尔，大阪，札幌，雅库茨克</source>
        <translation>Tokyo, Séoul, Osaka, Sapporo, Iakoutsk</translation>
    </message>
    <message>
        <source>阿德莱德，达尔文</source>
        <translation>Adélaïde, Darwin</translation>
    </message>
    <message>
        <source>堪培拉，关岛，墨尔本，悉尼，海参崴</source>
        <translation>Canberra, Guam, Melbourne, Sydney, Vladivostok</translation>
    </message>
    <message>
        <source>马加丹，所罗门群岛，新喀里多尼亚</source>
        <translation>Magadan, îles Salomon, Nouvelle-Calédonie</translation>
    </message>
    <message>
        <source>奥克兰，惠灵顿，斐济，马绍尔群岛</source>
        <translation>Auckland, Wellington, Fidji, îles Marshall</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>测试已结束，请及时拔卡</source>
        <translation>Test terminé. Retirez la carte sans tarder.</translation>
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
        <translation>Groupe A</translation>
    </message>
    <message>
        <source>B型</source>
        <translation>Groupe B</translation>
    </message>
    <message>
        <source>AB型</source>
        <translation>Groupe AB</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>Non valide</translation>
    </message>
    <message>
        <source>仪器重启中，请稍侯...</source>
        <translation>Redémarrage…</translation>
    </message>
    <message>
        <source>泵组件电压异常</source>
        <translation>Tension de la pompe anormale</translation>
    </message>
    <message>
        <source>光学组件采样差值异常</source>
        <translation>Écart d&apos;acquisition optique hors plage</translation>
    </message>
    <message>
        <source>开机压力异常</source>
        <translation>Pression anormale au démarrage</translation>
    </message>
    <message>
        <source>内置二维码解码错误</source>
        <translation>Code intégré illisible</translation>
    </message>
    <message>
        <source>上下位机通讯异常</source>
        <translation>Échec de communication avec le contrôleur</translation>
    </message>
    <message>
        <source>状态灯通讯异常</source>
        <translation>Échec de communication avec le voyant d&apos;état</translation>
    </message>
    <message>
        <source>加热组件获取温度超出范围</source>
        <translation>Température du chauffage hors plage</translation>
    </message>
    <message>
        <source>读取环境参数错误</source>
        <translation>Erreur de lecture des paramètres ambiants</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Chien</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Cheval</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>犬</source>
        <translation>Chien</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Mâle</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Femelle</translation>
    </message>
    <message>
        <source>已绝育</source>
        <translation>Stérilisé</translation>
    </message>
    <message>
        <source>雄性(已绝育)</source>
        <translation>Mâle (castré)</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Femelle (stérilisée)</translation>
    </message>
    <message>
        <source>活化部分凝血活酶时间</source>
        <translation>Temps de céphaline activée</translation>
    </message>
    <message>
        <source>凝血酶原时间</source>
        <translation>Temps de prothrombine</translation>
    </message>
    <message>
        <source>纤维蛋白原</source>
        <translation>Fibrinogène</translation>
    </message>
    <message>
        <source>凝血酶时间</source>
        <translation>Temps de thrombine</translation>
    </message>
    <message>
        <source>活化凝血时间</source>
        <translation>Temps de coagulation activé</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Initialisation…</translation>
    </message>
    <message>
        <source>attending</source>
        <translation>attending</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Vétérinaire traitant</translation>
    </message>
    <message>
        <source>laboratory</source>
        <translation>laboratory</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Vétérinaire biologiste</translation>
    </message>
    <message>
        <source>数据加密密钥文件缺失或无法读取</source>
        <translation>Fichier de clé de chiffrement absent ou illisible</translation>
    </message>
    <message>
        <source>凝血平台</source>
        <translation>Plateforme de coagulation</translation>
    </message>
    <message>
        <source>抗凝全血</source>
        <translation>Sang total anticoagulé</translation>
    </message>
    <message>
        <source>新鲜全血</source>
        <translation>Sang total frais</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Sérum</translation>
    </message>
    <message>
        <source>故障编号</source>
        <translation>Code défaut</translation>
    </message>
    <message>
        <source>故障描述</source>
        <translation>Description du défaut</translation>
    </message>
    <message>
        <source>触发时间</source>
        <translation>Date/heure</translation>
    </message>
    <message>
        <source>仪器发生故障,请重启仪器清除故障?</source>
        <translation>Un défaut est survenu. Redémarrer l&apos;appareil pour l&apos;effacer&#x202f;?</translation>
    </message>
    <message>
        <source>自检卡压力值异常</source>
        <translation>Pression de la carte d&apos;autotest anormale</translation>
    </message>
    <message>
        <source>自检卡反射值超出范围</source>
        <translation>Réflectance de la carte d&apos;autotest hors plage</translation>
    </message>
    <message>
        <source>自检卡二维码解析错误</source>
        <translation>Code de la carte d&apos;autotest illisible</translation>
    </message>
    <message>
        <source>加热组件温升异常</source>
        <translation>Montée en température du chauffage anormale</translation>
    </message>
    <message>
        <source>确定要取消自检测试</source>
        <translation>Annuler l&apos;autotest&#x202f;?</translation>
    </message>
    <message>
        <source>请拔出自检卡</source>
        <translation>Retirez la carte d&apos;autotest</translation>
    </message>
    <message>
        <source>此卡为检测卡,请插入自检卡</source>
        <translation>Ceci est une carte test. Insérez la carte d&apos;autotest</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Annuler le test&#x202f;?</translation>
    </message>
    <message>
        <source>插卡自检</source>
        <translation>Autotest par carte</translation>
    </message>
    <message>
        <source>开机自检</source>
        <translation>Autotest au démarrage</translation>
    </message>
    <message>
        <source>测试自检</source>
        <translation>Autotest en test</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Réussi</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>检测卡校验失败
请拔卡重试或更换检测卡</source>
        <translation>Échec de vérification de la carte
Retirez la carte et réessayez, ou changez de carte</translation>
    </message>
    <message>
        <source>此检测卡已使用或流道压力异常
 请拔卡重试或更换检测卡</source>
        <translation>Carte déjà utilisée ou pression du canal anormale
Retirez la carte et réessayez, ou changez de carte</translation>
    </message>
    <message>
        <source>检测卡反射率超出范围
 请拔卡重试或更换检测卡</source>
        <translation>Réflectance de la carte hors plage
Retirez la carte et réessayez, ou changez de carte</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Panel 4</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Panel 2</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Panel 1</translation>
    </message>
    <message>
        <source>算法错误</source>
        <translation>Erreur d&apos;algorithme</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Valeurs réf.</translation>
    </message>
    <message>
        <source>请拔出无效的检测卡</source>
        <translation>Retirez la carte test non valide</translation>
    </message>
    <message>
        <source>泵组件实时电压异常</source>
        <translation>Tension de pompe anormale pendant le test</translation>
    </message>
    <message>
        <source>光学组件实时采样异常</source>
        <translation>Acquisition optique anormale pendant le test</translation>
    </message>
    <message>
        <source>压力实时读取异常</source>
        <translation>Lecture de pression anormale pendant le test</translation>
    </message>
    <message>
        <source>样本量不足</source>
        <translation>Échantillon insuffisant</translation>
    </message>
    <message>
        <source>样本量过多</source>
        <translation>Trop d&apos;échantillon</translation>
    </message>
    <message>
        <source>此检测卡已使用过</source>
        <translation>Cette carte test a déjà été utilisée</translation>
    </message>
    <message>
        <source>样本已凝固或HCT值超出范围</source>
        <translation>Échantillon coagulé ou HCT hors plage</translation>
    </message>
    <message>
        <source>仪器测试过程中检测卡被拔出</source>
        <translation>La carte test a été retirée pendant le test</translation>
    </message>
    <message>
        <source>未检测到样本</source>
        <translation>Aucun échantillon détecté</translation>
    </message>
    <message>
        <source>检测卡漏气</source>
        <translation>Fuite d&apos;air de la carte test</translation>
    </message>
    <message>
        <source>测试流道初始压力异常</source>
        <translation>Pression initiale du canal de test anormale</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Groupage sanguin</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>上传LIS</source>
        <translation>Envoi LIS</translation>
    </message>
    <message>
        <source>选中检测数据后再删除</source>
        <translation>Sélectionnez des données avant de supprimer.</translation>
    </message>
    <message>
        <source>请确认是否删除</source>
        <translation>Confirmer la suppression&#x202f;?</translation>
    </message>
    <message>
        <source>先选择结果再查看详细信息</source>
        <translation>Sélectionnez d&apos;abord un résultat pour en voir les détails.</translation>
    </message>
    <message>
        <source>先选择结果再上传</source>
        <translation>Sélectionnez des résultats avant l&apos;envoi.</translation>
    </message>
    <message>
        <source>仪器未连接LIS</source>
        <translation>Appareil non connecté au LIS.</translation>
    </message>
    <message>
        <source>开始时间不能大于结束时间</source>
        <translation>La date de début doit précéder la date de fin.</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Code d&apos;erreur&#xa0;:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Date du test</translation>
    </message>
    <message>
        <source>质控结果</source>
        <translation>Résultat QC</translation>
    </message>
    <message>
        <source>质控测试</source>
        <translation>Test QC</translation>
    </message>
    <message>
        <source>上限值必须大于下限值</source>
        <translation>La limite haute doit être supérieure à la limite basse.</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>质控范围</source>
        <translation>Plage QC</translation>
    </message>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Retirez la carte usagée.</translation>
    </message>
    <message>
        <source>IP地址不合法;</source>
        <translation>Adresse IP non valide.</translation>
    </message>
    <message>
        <source>输入端口超出有效范围;</source>
        <translation>Numéro de port non valide.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Échec de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Réglages enregistrés.</translation>
    </message>
    <message>
        <source>确认不保存？</source>
        <translation>Quitter sans enregistrer&#x202f;?</translation>
    </message>
    <message>
        <source>猫血型检测</source>
        <translation>Groupage sanguin félin</translation>
    </message>
    <message>
        <source>犬血型检测</source>
        <translation>Groupage sanguin canin</translation>
    </message>
    <message>
        <source>(已保存)</source>
        <translation>(Enregistré)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Ping(4G)</source>
        <translation>Ping (4G)</translation>
    </message>
    <message>
        <source>Ping(Wi-Fi)</source>
        <translation>Ping (Wi-Fi)</translation>
    </message>
    <message>
        <source>Ping(Ｗired)</source>
        <translation>Ping (filaire)</translation>
    </message>
    <message>
        <source>IP地址不合法</source>
        <translation>Adresse IP non valide.</translation>
    </message>
    <message>
        <source>端口超出5001~65535的范围</source>
        <translation>Port hors plage (5001~65535).</translation>
    </message>
    <message>
        <source>保存成功，请重启仪器</source>
        <translation>Enregistré. Redémarrez l&apos;appareil.</translation>
    </message>
    <message>
        <source>保存成功,仪器将自动重启</source>
        <translation>Enregistré. L&apos;appareil va redémarrer.</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>未获取到IP地址，是否保存</source>
        <translation>Aucune adresse IP obtenue. Enregistrer quand même&#x202f;?</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Enregistrement réussi.</translation>
    </message>
    <message>
        <source>网络参数设置失败</source>
        <translation>Échec du réglage réseau.</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Wi-Fi密码错误，请重新输入</source>
        <translation>Mot de passe Wi-Fi incorrect. Réessayez.</translation>
    </message>
    <message>
        <source>Wi-Fi名或密码错误，请重新输入</source>
        <translation>Nom ou mot de passe Wi-Fi incorrect. Réessayez.</translation>
    </message>
    <message>
        <source>无法连接Wi-Fi</source>
        <translation>Connexion Wi-Fi impossible.</translation>
    </message>
    <message>
        <source>添加网络</source>
        <translation>Nouveau réseau</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Connexion au réseau</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Connexion réussie.</translation>
    </message>
    <message>
        <source>连接失败,Wi-Fi无法连接</source>
        <translation>Échec de la connexion Wi-Fi.</translation>
    </message>
    <message>
        <source>Wi-Fi已断开,请重新连接</source>
        <translation>Connexion Wi-Fi perdue. Reconnectez-vous.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>Clé USB introuvable. Insérez-la et réessayez.</translation>
    </message>
    <message>
        <source>导入数据不存在</source>
        <translation>Données à importer introuvables.</translation>
    </message>
    <message>
        <source>仪器存储空间不足,导入失败</source>
        <translation>Espace de stockage insuffisant. Échec de l&apos;import.</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Échec de l&apos;import.</translation>
    </message>
    <message>
        <source>数据库正忙,导入失败,请稍后重试</source>
        <translation>La base de données est occupée. Échec de l&apos;import ; veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>数据库文件无效,导入失败</source>
        <translation>Fichier de base de données non valide. Échec de l&apos;import.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Import réussi. L&apos;appareil va redémarrer.</translation>
    </message>
    <message>
        <source>LED校准失败,中途拔卡</source>
        <translation>Échec de l&apos;étalonnage LED&#xa0;: carte retirée en cours</translation>
    </message>
    <message>
        <source>温度不稳定</source>
        <translation>Température instable</translation>
    </message>
    <message>
        <source>LED值超出范围</source>
        <translation>Valeur LED hors plage</translation>
    </message>
    <message>
        <source>打开工装串口失败</source>
        <translation>Échec d&apos;ouverture du port série de l&apos;outillage</translation>
    </message>
    <message>
        <source>工装状态错误</source>
        <translation>Erreur d&apos;état de l&apos;outillage</translation>
    </message>
    <message>
        <source>校准超时</source>
        <translation>Délai d&apos;étalonnage dépassé</translation>
    </message>
    <message>
        <source>检测偏差过大</source>
        <translation>Écart de mesure trop important.</translation>
    </message>
    <message>
        <source>压力超出范围</source>
        <translation>Pression hors plage</translation>
    </message>
    <message>
        <source>温度超出范围</source>
        <translation>Température hors plage</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Délai dépassé</translation>
    </message>
    <message>
        <source>压力振幅偏小</source>
        <translation>Amplitude de pression trop faible</translation>
    </message>
    <message>
        <source>泵输出值偏大</source>
        <translation>Sortie de pompe trop élevée</translation>
    </message>
    <message>
        <source>泵输出值偏小</source>
        <translation>Sortie de pompe trop faible</translation>
    </message>
    <message>
        <source>无可用数据</source>
        <translation>Aucune donnée disponible.</translation>
    </message>
    <message>
        <source>导出数据成功</source>
        <translation>Export réussi</translation>
    </message>
    <message>
        <source>数据导出失败</source>
        <translation>Échec de l&apos;export.</translation>
    </message>
    <message>
        <source>正在升级，请稍侯...</source>
        <translation>Mise à jour en cours…</translation>
    </message>
    <message>
        <source>升级失败,请重试</source>
        <translation>Échec de la mise à jour. Réessayez.</translation>
    </message>
    <message>
        <source>升级包错误</source>
        <translation>Fichier de mise à jour incorrect.</translation>
    </message>
    <message>
        <source>未发现升级文件</source>
        <translation>Fichier de mise à jour introuvable.</translation>
    </message>
    <message>
        <source>仪器所有数据将被清除，是否继续？</source>
        <translation>Toutes les données de l&apos;appareil seront effacées. Continuer&#x202f;?</translation>
    </message>
    <message>
        <source>仪器正在恢复出厂设备，请稍侯...</source>
        <translation>Restauration des réglages usine…</translation>
    </message>
    <message>
        <source>确定需要屏幕校准</source>
        <translation>Calibrer l&apos;écran&#x202f;?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有定标，是否继续?</source>
        <translation>L&apos;import remplacera l&apos;étalonnage actuel. Continuer&#x202f;?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有数据，是否继续?</source>
        <translation>L&apos;import remplacera les données actuelles. Continuer&#x202f;?</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>Importer config.</translation>
    </message>
    <message>
        <source>配置文件导入成功,仪器将自动重启</source>
        <translation>Config. importée. L&apos;appareil va redémarrer.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行温控测试</source>
        <translation>Insérez une carte test pour le test de température.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>加热中...</source>
        <translation>Chauffage…</translation>
    </message>
    <message>
        <source>加热完成</source>
        <translation>Chauffage terminé.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行检验</source>
        <translation>Insérez une carte test avant le contrôle.</translation>
    </message>
    <message>
        <source>确定需要屏幕校准？</source>
        <translation>Calibrer l&apos;écran&#x202f;?</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>升级包异常,无法升级</source>
        <translation>Fichier de mise à jour incorrect. Mise à jour impossible.</translation>
    </message>
    <message>
        <source>升级成功，请点击确定按钮重启仪器</source>
        <translation>Mise à jour réussie. Appuyez sur OK pour redémarrer l&apos;appareil.</translation>
    </message>
    <message>
        <source>未发现适用本机区域的升级文件</source>
        <translation>Aucun fichier de mise à jour pour la région de cet appareil.</translation>
    </message>
    <message>
        <source>升级包版本过低！</source>
        <translation>Version du fichier de mise à jour trop ancienne.</translation>
    </message>
    <message>
        <source>压缩包解析异常!</source>
        <translation>Archive de mise à jour illisible.</translation>
    </message>
    <message>
        <source>输入密码错误</source>
        <translation>Mot de passe incorrect.</translation>
    </message>
    <message>
        <source>U盘容量不足</source>
        <translation>Espace insuffisant sur la clé USB.</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Espèce</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Limite basse</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Limite haute</translation>
    </message>
    <message>
        <source>下限或上限输入不能为空</source>
        <translation>Saisissez la limite basse et la limite haute.</translation>
    </message>
    <message>
        <source>下限不能大于或等于上限</source>
        <translation>La limite basse doit être inférieure à la limite haute.</translation>
    </message>
    <message>
        <source>下限不能小于XX</source>
        <translation>La limite basse ne peut pas être inférieure à XX.</translation>
    </message>
    <message>
        <source>上限不能大于XX</source>
        <translation>La limite haute ne peut pas dépasser XX.</translation>
    </message>
    <message>
        <source>恢复出厂设置失败</source>
        <translation>Échec de la réinitialisation aux réglages usine</translation>
    </message>
    <message>
        <source>板卡保存的参数未知</source>
        <translation>Valeurs enregistrées dans le contrôleur inconnues</translation>
    </message>
    <message>
        <source>板卡已重启，请重新进行此项</source>
        <translation>La carte de commande a redémarré. Veuillez refaire cette étape.</translation>
    </message>
    <message>
        <source>时间设置失败,其他设置已保存</source>
        <translation>L&apos;heure n&apos;a pas été réglée&#x202f;; les autres réglages ont été enregistrés.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，未能清除的文件或文件夹：XX</source>
        <translation>La réinitialisation aux réglages usine n&apos;est pas terminée. Fichiers ou dossiers non effacés&#xa0;: XX</translation>
    </message>
    <message>
        <source>上次升级未能完成，后续升级无法安装，请联系客服</source>
        <translation>La dernière mise à jour n&apos;a pas pu être terminée. Aucune autre mise à jour ne peut être installée. Contactez le service client.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除</source>
        <translation>La réinitialisation aux réglages usine n&apos;est pas terminée. D&apos;anciens enregistrements de la base de données n&apos;ont pas été effacés</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除，未能清除的文件或文件夹：XX</source>
        <translation>La réinitialisation aux réglages usine n&apos;est pas terminée. D&apos;anciens enregistrements de la base de données n&apos;ont pas été effacés. Fichiers ou dossiers non effacés&#xa0;: XX</translation>
    </message>
    <message>
        <source>上次升级尚未完成，请重启仪器后再升级</source>
        <translation>La dernière mise à jour n&apos;est pas encore terminée. Redémarrez l&apos;appareil avant de refaire une mise à jour.</translation>
    </message>
    <message>
        <source>板卡重启后未恢复连接</source>
        <translation>La carte de commande n&apos;a pas répondu après son redémarrage.</translation>
    </message>
    <message>
        <source>板卡正在使用的参数未知，请重启仪器后再进行测试</source>
        <translation>Les valeurs utilisées par la carte de commande sont inconnues. Redémarrez l&apos;appareil avant de faire un test.</translation>
    </message>
    <message>
        <source>正在测试，板卡未能重启，请在测试结束后重新进行此项</source>
        <translation>Test en cours&#xa0;: la carte de commande n&apos;a pas été redémarrée. Veuillez refaire cette étape après le test.</translation>
    </message>
</context>
<context>
    <name>QrcodeChkWidget</name>
    <message>
        <source>左偏</source>
        <translation>Décal. gauche</translation>
    </message>
    <message>
        <source>右偏</source>
        <translation>Décal. droite</translation>
    </message>
    <message>
        <source>上偏</source>
        <translation>Décal. haut</translation>
    </message>
    <message>
        <source>下偏</source>
        <translation>Décal. bas</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>低密度</source>
        <translation>Faible densité</translation>
    </message>
    <message>
        <source>高密度</source>
        <translation>Haute densité</translation>
    </message>
    <message>
        <source>大尺寸</source>
        <translation>Grande taille</translation>
    </message>
    <message>
        <source>超大尺寸</source>
        <translation>Taille XL</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>QueryWidget</name>
    <message>
        <source>血型检测</source>
        <translation>Groupage sanguin</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Espèce</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID échantillon</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Chien</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Cheval</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Panel 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Panel 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Panel 4</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>RNDWidget</name>
    <message>
        <source>数据错误</source>
        <translation>Erreur de données</translation>
    </message>
    <message>
        <source>临时设置</source>
        <translation>Réglages temporaires</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Désactiver la caméra</translation>
    </message>
    <message>
        <source>显示小版本号</source>
        <translation>Afficher la version mineure</translation>
    </message>
    <message>
        <source>显示夏令时标志</source>
        <translation>Indicateur d&apos;heure d&apos;été</translation>
    </message>
    <message>
        <source>震荡算法</source>
        <translation>Algorithme d&apos;oscillation</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>原始算法模拟</source>
        <translation>Rejeu données brutes</translation>
    </message>
    <message>
        <source>模拟采样</source>
        <translation>Acquisition simulée</translation>
    </message>
    <message>
        <source>后级处理算法</source>
        <translation>Post-traitement</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>Code QR</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>动物类型</source>
        <translation>Espèce</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Chien</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Cheval</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>游标</source>
        <translation>Curseur</translation>
    </message>
    <message>
        <source>后级算法模拟</source>
        <translation>Calcul post-traitement</translation>
    </message>
    <message>
        <source>正在测试，请稍后再试</source>
        <translation>Test en cours. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>无法找到U盘</source>
        <translation>Clé USB introuvable. Insérez-la et réessayez.</translation>
    </message>
    <message>
        <source>没有可计算的csv文件</source>
        <translation>Aucun fichier CSV à calculer.</translation>
    </message>
    <message>
        <source>请输入二维码</source>
        <translation>Saisissez le code QR.</translation>
    </message>
    <message>
        <source>解析二维码错误</source>
        <translation>Erreur d&apos;analyse du code QR</translation>
    </message>
    <message>
        <source>输入值无效</source>
        <translation>Saisie non valide</translation>
    </message>
    <message>
        <source>计算游标失败</source>
        <translation>Échec du calcul du curseur</translation>
    </message>
    <message>
        <source>正在检卡...</source>
        <translation>Vérification de la carte…</translation>
    </message>
    <message>
        <source>正在读取模拟采样数据...</source>
        <translation>Lecture des données d&apos;acquisition simulée…</translation>
    </message>
    <message>
        <source>模拟采样发送中</source>
        <translation>Envoi des données d&apos;acquisition simulée…</translation>
    </message>
    <message>
        <source>没有找到模拟采样CSV文件</source>
        <translation>Fichier CSV d&apos;acquisition simulée introuvable.</translation>
    </message>
    <message>
        <source>无法打开模拟采样CSV文件</source>
        <translation>Impossible d&apos;ouvrir le fichier CSV d&apos;acquisition simulée.</translation>
    </message>
    <message>
        <source>模拟采样CSV文件未打开</source>
        <translation>Le fichier CSV d&apos;acquisition simulée n&apos;est pas ouvert.</translation>
    </message>
    <message>
        <source>正在保存模拟采样数据...</source>
        <translation>Enregistrement des données d&apos;acquisition simulée…</translation>
    </message>
    <message>
        <source>模拟采样发送完成</source>
        <translation>Données d&apos;acquisition simulée envoyées.</translation>
    </message>
    <message>
        <source>模拟采样发送完成，保存失败</source>
        <translation>Données d&apos;acquisition simulée envoyées, mais échec de l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>没有真实采样数据</source>
        <translation>Aucune donnée d&apos;acquisition réelle.</translation>
    </message>
    <message>
        <source>无法创建模拟采样数据目录</source>
        <translation>Impossible de créer le dossier des données d&apos;acquisition simulée.</translation>
    </message>
    <message>
        <source>保存模拟采样数据失败</source>
        <translation>Échec de l&apos;enregistrement des données d&apos;acquisition simulée.</translation>
    </message>
</context>
<context>
    <name>ResultTableWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>按键1</source>
        <translation>Bouton 1</translation>
    </message>
    <message>
        <source>按键2</source>
        <translation>Bouton 2</translation>
    </message>
    <message>
        <source>按键3</source>
        <translation>Bouton 3</translation>
    </message>
    <message>
        <source>按键4</source>
        <translation>Bouton 4</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID échantillon</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Date du test</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Groupage sanguin</translation>
    </message>
</context>
<context>
    <name>ResultWarningDlg</name>
    <message>
        <source>检测结果超过检测上/下限，请及时关注动物状态！</source>
        <translation>Le résultat dépasse la limite de mesure haute/basse. Surveillez attentivement l&apos;état de l&apos;animal&#x202f;!</translation>
    </message>
    <message>
        <source>注：以下情况也可能导致结果超过检测上/下限</source>
        <translation>Remarque&#xa0;: les cas suivants peuvent aussi entraîner un dépassement des limites de mesure</translation>
    </message>
    <message>
        <source>1、样本中有气泡或少量凝块；</source>
        <translation>1. Bulles ou petits caillots dans l&apos;échantillon&#x202f;;</translation>
    </message>
    <message>
        <source>2、检测卡与样本类型不匹配；</source>
        <translation>2. Carte test et type d&apos;échantillon non compatibles&#x202f;;</translation>
    </message>
    <message>
        <source>3、抗凝血未按比例制备或充分混匀.</source>
        <translation>3. Sang anticoagulé mal dosé ou mal mélangé.</translation>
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
        <translation>Calibrage écran</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>SelectLanWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>SelfCheckFaultWidget</name>
    <message>
        <source>故障信息</source>
        <translation>Informations sur le défaut</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardDialog</name>
    <message>
        <source>二维码扫描失败。</source>
        <translation>Échec de lecture du code.</translation>
    </message>
    <message>
        <source>1.请先检查自检卡是否插入</source>
        <translation>1. Vérifiez d&apos;abord que la carte d&apos;autotest est insérée</translation>
    </message>
    <message>
        <source>2.如果自检卡已插入，点击“继续”</source>
        <translation>2. Si la carte d&apos;autotest est insérée, appuyez sur «&#xa0;Continuer&#xa0;»</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continuer</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardWidget</name>
    <message>
        <source>请插入自检卡</source>
        <translation>Insérez la carte d&apos;autotest</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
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
        <translation>Retour</translation>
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
        <translation>Autotest de l&apos;appareil</translation>
    </message>
    <message>
        <source>插卡模块自检</source>
        <translation>Lecteur de carte</translation>
    </message>
    <message>
        <source>摄像头自检</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>加热模块自检</source>
        <translation>Chauffage</translation>
    </message>
    <message>
        <source>光学模块自检</source>
        <translation>Optique</translation>
    </message>
    <message>
        <source>泵模块自检</source>
        <translation>Pompe</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>网络设置</source>
        <translation>Réseau</translation>
    </message>
    <message>
        <source>Plexa设置</source>
        <translation>Plexa</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>Réglages LIS</translation>
    </message>
    <message>
        <source>日常维护</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>关于信息</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>确定要关机？</source>
        <translation>Éteindre l&apos;appareil&#x202f;?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>StartDtSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>设置日期和时间</source>
        <translation>Réglage de la date et de l&apos;heure</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>自动同步时间</source>
        <translation>Synchroniser l&apos;heure automatiquement</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>Fuseau horaire</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Date/heure</translation>
    </message>
</context>
<context>
    <name>StartLanSetting</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>请选择一种语言</source>
        <translation>Sélectionnez une langue</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Suivant</translation>
    </message>
</context>
<context>
    <name>StartMainWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>StartNetworkWiget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Connexion au réseau</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Activer le Wi-Fi</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Connexion auto</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Réseaux disponibles</translation>
    </message>
    <message>
        <source>先连接网络再进行下一步</source>
        <translation>Connectez-vous d&apos;abord à un réseau pour continuer</translation>
    </message>
</context>
<context>
    <name>StatusButton</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>SystemSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Fuseau horaire</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>显示亮度</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>提示音量</source>
        <translation>Volume des alertes</translation>
    </message>
    <message>
        <source>加样音量</source>
        <translation>Volume de dépôt</translation>
    </message>
    <message>
        <source>键盘音量</source>
        <translation>Volume du clavier</translation>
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
        <translation>Résultats</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Réglages</translation>
    </message>
</context>
<context>
    <name>TestErrorDetailWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Erreur de test</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Code d&apos;erreur&#xa0;:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>TestErrorWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Erreur de test</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Code d&apos;erreur&#xa0;:</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>TestResultDetailWidget</name>
    <message>
        <source>检测结果</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Type d&apos;échantillon</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID échantillon</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nom de l&apos;animal</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Espèce</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot carte</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Date du test</translation>
    </message>
    <message>
        <source>血型结果</source>
        <translation>Groupe sanguin</translation>
    </message>
    <message>
        <source>结果解析</source>
        <translation>Interprétation</translation>
    </message>
    <message>
        <source>临床意义</source>
        <translation>Intérêt clinique</translation>
    </message>
    <message>
        <source>注意：检测结果超限，请结合临床症状判断或复检</source>
        <translation>Remarque&#xa0;: résultat hors limites. Confirmez avec les signes cliniques ou refaites le test.</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Groupage sanguin</translation>
    </message>
    <message>
        <source>该样本检测结果为</source>
        <translation>Résultat de cet échantillon&#xa0;: </translation>
    </message>
    <message>
        <source>鉴定血型，保障输血安全与配种安全，建立供血库。</source>
        <translation>Le groupage sanguin sécurise les transfusions et la reproduction, et permet de constituer un registre de donneurs.</translation>
    </message>
    <message>
        <source>该样本检测结果无效。</source>
        <translation>Le résultat de cet échantillon n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>请按检测要求重新检测。</source>
        <translation>Refaites le test selon les instructions.</translation>
    </message>
    <message>
        <source>检测结果供临床参考，请结合临床情况综合评估。</source>
        <translation>Résultats fournis à titre indicatif&#xa0;: à interpréter selon le contexte clinique.</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Élevé</translation>
    </message>
</context>
<context>
    <name>TestResultWidget</name>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Retirez la carte usagée</translation>
    </message>
</context>
<context>
    <name>TestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Test en cours</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Compte à rebours</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>Le test précédent n&apos;est pas terminé&#x202f;; réessayez plus tard</translation>
    </message>
    <message>
        <source>血型检测启动失败，请确认定位图及算法配置</source>
        <translation>Échec du lancement du groupage&#x202f;; vérifiez l&apos;image de repérage et la configuration de l&apos;algorithme</translation>
    </message>
    <message>
        <source>血型检测结果保存失败</source>
        <translation>Échec de l&apos;enregistrement du résultat de groupage</translation>
    </message>
</context>
<context>
    <name>TimeWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>TouchTest</name>
    <message>
        <source>TouchTest</source>
        <translation>Test tactile</translation>
    </message>
</context>
<context>
    <name>VersionInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Informations de version</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Logiciel</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>SN</translation>
    </message>
    <message>
        <source>正在查找升级包,请稍候...</source>
        <translation>Recherche du paquet de mise à jour…</translation>
    </message>
    <message>
        <source>正在解压升级包,请稍候...</source>
        <translation>Extraction du paquet de mise à jour…</translation>
    </message>
</context>
<context>
    <name>WarningLabel</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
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
        <translation>Activer/Masquer le Wi-Fi</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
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
        <translation>Détails</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Propriété</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>已启用DHCP</source>
        <translation>DHCP activé</translation>
    </message>
    <message>
        <source>物理地址</source>
        <translation>Adresse physique</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Masque réseau</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Passerelle</translation>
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
        <translation>Réseau</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Type de réseau</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Filaire</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>如果网络支持此设置，则可以获取自动指派的IP设置，否则，您需要从网络系统管理员处获得适当的IP地址</source>
        <translation>Vous pouvez obtenir les paramètres IP automatiquement si votre réseau le permet. Sinon, demandez les paramètres IP appropriés à votre administrateur réseau.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Saisissez l&apos;adresse IP.</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Masque réseau</translation>
    </message>
    <message>
        <source>请输入子网掩码</source>
        <translation>Saisissez le masque de sous-réseau.</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Passerelle</translation>
    </message>
    <message>
        <source>自动获得DNS服务器地址</source>
        <translation>Obtenir l&apos;adresse DNS automatiquement</translation>
    </message>
    <message>
        <source>使用下面的DNS服务器地址</source>
        <translation>Utiliser les adresses DNS suivantes</translation>
    </message>
    <message>
        <source>首选DNS服务器</source>
        <translation>Serveur DNS préféré</translation>
    </message>
    <message>
        <source>备用DNS服务器</source>
        <translation>Serveur DNS auxiliaire</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Propriété</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Masque réseau</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Passerelle</translation>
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
        <translation>Réseau</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Type de réseau</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Filaire</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Activer le Wi-Fi</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Connexion auto</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Réseaux disponibles</translation>
    </message>
</context>
<context>
    <name>_4GWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>ICCID:</source>
        <translation>ICCID&#xa0;:</translation>
    </message>
    <message>
        <source>获取ICCID</source>
        <translation>Lire l&apos;ICCID</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>État&#xa0;:</translation>
    </message>
    <message>
        <source>获取状态</source>
        <translation>Lire l&apos;état</translation>
    </message>
    <message>
        <source>信号强度:</source>
        <translation>Intensité du signal&#xa0;:</translation>
    </message>
    <message>
        <source>获取信号强度</source>
        <translation>Lire le signal</translation>
    </message>
</context>
</TS>
