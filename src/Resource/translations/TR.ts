<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr" sourcelanguage="zh_CN">
<context>
    <name>AboutInformationWidget</name>
    <message>
        <source>关于信息</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>仪器名称</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>四通道全自动凝血分析仪 </source>
        <translation>Otomatik Koagülasyon Analizörü</translation>
    </message>
    <message>
        <source>仪器类型</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Yazılım sürümü</translation>
    </message>
    <message>
        <source>4G库版本</source>
        <translation>4G kitaplık sürümü</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Donanım yazılımı sürümü</translation>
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
        <translation>Önceki adım</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Testi başlat</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Numune ekleme zaman aşımına uğradı, lütfen kartı çıkarıp tekrar deneyin veya kartı değiştirin</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Geri sayım</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Lütfen antikoagülanlı tüpe işaret çizgisine kadar tam kan ekleyin ve ters çevirerek karıştırın</translation>
    </message>
    <message>
        <source>②请加入100μL全血样本</source>
        <translation>② Lütfen 100 μL tam kan numunesi ekleyin</translation>
    </message>
    <message>
        <source>①采集静脉血 ≥600 μL，并于 30 s 内转移 500 μL 至配备的 EDTA-K2 抗凝采血管中，随即上下颠倒混匀 10 次。</source>
        <translation>① En az 600 μL venöz kan alın ve 30 s içinde 500 μL&apos;sini verilen EDTA-K2 antikoagülanlı tüpe aktarın, ardından 10 kez ters çevirerek karıştırın.</translation>
    </message>
    <message>
        <source>②使用移液器吸取 100 μL 抗凝血加入到稀释液中，上下颠倒混匀 10 次。</source>
        <translation>② Pipetle 100 μL antikoagülanlı kanı dilüente ekleyin ve 10 kez ters çevirerek karıştırın.</translation>
    </message>
    <message>
        <source>③用移液枪吸取100 μL样本，悬空滴加至检测卡内孔，点击开始检测。</source>
        <translation>③ Pipetle 100 μL numuneyi karta dokundurmadan iç kuyucuğa damlatın, ardından “Testi başlat” düğmesine dokunun.</translation>
    </message>
</context>
<context>
    <name>AddFibWidget</name>
    <message>
        <source>上一步</source>
        <translation>Önceki adım</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Testi başlat</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Numune ekleme zaman aşımına uğradı, lütfen kartı çıkarıp tekrar deneyin veya kartı değiştirin</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Lütfen antikoagülanlı tüpe işaret çizgisine kadar tam kan ekleyin ve ters çevirerek karıştırın</translation>
    </message>
    <message>
        <source>②取 200μL 全血样本置于稀释液管中，上下颠倒混匀</source>
        <translation>② 200 μL tam kan numunesini dilüent tüpüne koyun ve ters çevirerek karıştırın</translation>
    </message>
    <message>
        <source>③请加入 100μL 稀释后的全血样本</source>
        <translation>③ Lütfen 100 μL seyreltilmiş tam kan numunesi ekleyin</translation>
    </message>
</context>
<context>
    <name>AddNetworkDialog</name>
    <message>
        <source>名称</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Lütfen Wi-Fi adını girin</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Şifre</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Lütfen Wi-Fi şifresini girin</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Bağlantı başarısız</translation>
    </message>
    <message>
        <source>正在连接中...</source>
        <translation>Bağlanıyor…</translation>
    </message>
</context>
<context>
    <name>AddSampleWidget</name>
    <message>
        <source>①请拔掉针头
     排出气泡</source>
        <translation>① Lütfen iğneyi çıkarın
     ve hava kabarcıklarını giderin</translation>
    </message>
    <message>
        <source>②请在采血后30s内
    悬空滴加足量样本</source>
        <translation>② Kan alındıktan sonra 30 s içinde
    dokundurmadan yeterli numune damlatın</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Önceki adım</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Testi başlat</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Numune ekleme zaman aşımına uğradı, lütfen kartı çıkarıp tekrar deneyin veya kartı değiştirin</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Geri sayım</translation>
    </message>
</context>
<context>
    <name>AddSampleWindow</name>
    <message>
        <source>样本准备</source>
        <translation>Numune hazırlığı</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Numune tipi</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Hayvan adı</translation>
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
        <translation>Gelişmiş bakım</translation>
    </message>
    <message>
        <source>请输入高级维护密码</source>
        <translation>Lütfen gelişmiş bakım şifresini girin</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenanceWidget</name>
    <message>
        <source>高级维护</source>
        <translation>Gelişmiş bakım</translation>
    </message>
    <message>
        <source>云服务测试</source>
        <translation>Bulut testi</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Fabrika ayarları</translation>
    </message>
    <message>
        <source>屏幕校准</source>
        <translation>Ekran kalib.</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Veri içe aktar</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Donanım param.</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Isıtma testi</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Bölge ayarları</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
</context>
<context>
    <name>AgingWidget</name>
    <message>
        <source>常温老化</source>
        <translation>Normal sıc.
yaşlandırma</translation>
    </message>
    <message>
        <source>高温老化</source>
        <translation>Yüksek sıc.
yaşlandırma</translation>
    </message>
</context>
<context>
    <name>AreaConfig</name>
    <message>
        <source>未找到区域配置文件</source>
        <translation>Bölge yapılandırma dosyası bulunamadı</translation>
    </message>
    <message>
        <source>无法打开配置文件</source>
        <translation>Yapılandırma dosyası açılamıyor</translation>
    </message>
    <message>
        <source>读取配置文件失败</source>
        <translation>Yapılandırma dosyası okunamadı</translation>
    </message>
    <message>
        <source>配置数据解密失败</source>
        <translation>Yapılandırma verisinin şifresi çözülemedi</translation>
    </message>
    <message>
        <source>配置文件CRC校验失败</source>
        <translation>Yapılandırma dosyası CRC kontrolü başarısız</translation>
    </message>
    <message>
        <source>区域配置包含无法保存的字符</source>
        <translation>Bölge yapılandırması kaydedilemeyen karakterler içeriyor</translation>
    </message>
    <message>
        <source>仪器配置编号为空</source>
        <translation>Cihaz yapılandırma numarası boş.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB bellek bulunamadı, lütfen USB belleği kontrol edin!</translation>
    </message>
    <message>
        <source>解压区域配置文件失败</source>
        <translation>Bölge yapılandırma dosyası arşivden çıkarılamadı</translation>
    </message>
    <message>
        <source>复制logo文件失败</source>
        <translation>Logo dosyası kopyalanamadı</translation>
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
        <translation>Bölge ayarları</translation>
    </message>
    <message>
        <source>配置编号</source>
        <translation>Yapılandırma no.</translation>
    </message>
    <message>
        <source>服务器</source>
        <translation>Sunucu</translation>
    </message>
    <message>
        <source>中国大陆</source>
        <translation>Çin anakarası</translation>
    </message>
    <message>
        <source>国外</source>
        <translation>Yurt dışı</translation>
    </message>
    <message>
        <source>时间同步</source>
        <translation>Saat eşitleme</translation>
    </message>
    <message>
        <source>Wi-Fi功能</source>
        <translation>Wi-Fi işlevi</translation>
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
        <translation>Bulut hizmetleri</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>Uzaktan güncelleme</translation>
    </message>
    <message>
        <source>时序更新</source>
        <translation>Zamanlama güncellemesi</translation>
    </message>
    <message>
        <source>检测数据上报</source>
        <translation>Test verisi gönderimi</translation>
    </message>
    <message>
        <source>Varnel定制</source>
        <translation>Varnel özelleştirme</translation>
    </message>
</context>
<context>
    <name>BloodTypeAlgoThread</name>
    <message>
        <source>血型检测拍照失败</source>
        <translation>Kan grubu tayini için fotoğraf çekilemedi.</translation>
    </message>
    <message>
        <source>血型检测采样数据格式错误</source>
        <translation>Kan grubu tayini örnekleme verisi biçim hatası.</translation>
    </message>
    <message>
        <source>血型检测采样数据接收超时</source>
        <translation>Kan grubu tayini örnekleme verisi alınırken zaman aşımı.</translation>
    </message>
    <message>
        <source>血型检测拍照超时</source>
        <translation>Kan grubu tayini fotoğraf çekiminde zaman aşımı.</translation>
    </message>
    <message>
        <source>血型检测图像保存失败</source>
        <translation>Kan grubu tayini görüntüsü kaydedilemedi.</translation>
    </message>
    <message>
        <source>血型算法执行超时</source>
        <translation>Kan grubu algoritması zaman aşımına uğradı.</translation>
    </message>
    <message>
        <source>血型算法执行失败</source>
        <translation>Kan grubu algoritması başarısız oldu.</translation>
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
        <translation>Cihaz başlatılıyor, lütfen bekleyin…</translation>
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
        <translation>Kart bilgileri doğrulanıyor</translation>
    </message>
    <message>
        <source>二维码解析错误
 请拔卡重试或更换检测卡</source>
        <translation>Kod okunamadı
Lütfen kartı çıkarıp tekrar deneyin veya kartı değiştirin</translation>
    </message>
    <message>
        <source>血型检测定位图获取失败，请拔卡重试</source>
        <translation>Kan grubu konumlandırma görüntüsü alınamadı, lütfen kartı çıkarıp tekrar deneyin</translation>
    </message>
    <message>
        <source>当前试剂已过期XX天。
如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?</source>
        <translation>Reaktifin son kullanma tarihi XX gün önce geçti.
Devam edilirse sonuçlar garanti edilemez, lütfen dikkatli karar verin. Devam edilsin mi?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Kartın son kullanma tarihi geçmiş
Lütfen geçerli bir kart kullanın</translation>
    </message>
    <message>
        <source>此卡为自检卡，请插入检测卡</source>
        <translation>Bu bir öz test kartı, lütfen bir test kartı takın</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Kan grubu</translation>
    </message>
</context>
<context>
    <name>CloudServerSettingWidget</name>
    <message>
        <source>云服务测试</source>
        <translation>Bulut testi</translation>
    </message>
    <message>
        <source>启用云服务器</source>
        <translation>Bulut sunucusu</translation>
    </message>
    <message>
        <source>启用测试服务器</source>
        <translation>Test sunucusu</translation>
    </message>
    <message>
        <source>信号强度</source>
        <translation>Sinyal gücü</translation>
    </message>
    <message>
        <source>Ping状态</source>
        <translation>Ping durumu</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP adresi</translation>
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
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>DailyMaintenanceWidget</name>
    <message>
        <source>日常维护</source>
        <translation>Bakım</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Güncelleme</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Dışa aktar</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>自检</source>
        <translation>Öz test</translation>
    </message>
    <message>
        <source>正在查找U盘,请稍候...</source>
        <translation>USB bellek aranıyor, lütfen bekleyin…</translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>生产日期</source>
        <translation>Üretim tarihi</translation>
    </message>
</context>
<context>
    <name>DustFilterReminderDialog</name>
    <message>
        <source>稍后</source>
        <translation>Sonra</translation>
    </message>
    <message>
        <source>已更换</source>
        <translation>Değiştirildi</translation>
    </message>
    <message>
        <source>防尘棉到期提醒</source>
        <translation>Toz filtresi hatırlatması</translation>
    </message>
    <message>
        <source>防尘棉已超过30天未更换，请及时更换防尘棉。</source>
        <translation>Toz filtresi 30 günü aşkın süredir değiştirilmedi. Lütfen toz filtresini değiştirin.</translation>
    </message>
</context>
<context>
    <name>EditDoctorDialog</name>
    <message>
        <source>编辑</source>
        <translation>Düzenle</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Hekim adı</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Lütfen hekim adını girin</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Laboratuvar hekimi</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Sorumlu hekim</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>ElecUart</name>
    <message>
        <source>设备正在升级，请勿断电...</source>
        <translation>Cihaz güncelleniyor, lütfen gücü kesmeyin…</translation>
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
        <translation>Dışa aktar</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Veri dışa aktar</translation>
    </message>
    <message>
        <source>请选择导出数据</source>
        <translation>Lütfen veri seçin</translation>
    </message>
    <message>
        <source> 测试数据</source>
        <translation> Test verileri</translation>
    </message>
    <message>
        <source> 质控数据</source>
        <translation> QC verileri</translation>
    </message>
    <message>
        <source> 自检数据</source>
        <translation> Öz test verileri</translation>
    </message>
    <message>
        <source> 数据库</source>
        <translation> Veritabanı</translation>
    </message>
    <message>
        <source> 日志</source>
        <translation> Günlük</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Test sonucu</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Başlangıç zamanı</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Bitiş zamanı</translation>
    </message>
</context>
<context>
    <name>ExportingDialog</name>
    <message>
        <source>正在导出</source>
        <translation>Dışa aktarılıyor</translation>
    </message>
    <message>
        <source>正在导出，请稍候...</source>
        <translation>Dışa aktarılıyor, lütfen bekleyin…</translation>
    </message>
</context>
<context>
    <name>FileShowDialog</name>
    <message>
        <source>选择文件</source>
        <translation>Dosya seçin</translation>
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
        <translation>Isıtma testi</translation>
    </message>
    <message>
        <source>温控测试</source>
        <translation>Sıcaklık testi</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Hazır</translation>
    </message>
    <message>
        <source>热学温度</source>
        <translation>Termal sıc.</translation>
    </message>
</context>
<context>
    <name>HeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Isıtılıyor</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Numune ID</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Numune tipi</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Hayvan adı</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Tür</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kart lot no.</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Isıtma zaman aşımına uğradı, lütfen kartı çıkarıp tekrar deneyin veya müşteri hizmetlerine başvurun</translation>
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
        <translation>Adres</translation>
    </message>
</context>
<context>
    <name>ImportSelectDialog</name>
    <message>
        <source>选择导入类型</source>
        <translation>İçe aktarma türünü seçin</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Veri içe aktar</translation>
    </message>
    <message>
        <source>导入定标</source>
        <translation>Kalibrasyon içe aktar</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Lütfen gücü kesmeyin ve USB belleği çıkarmayın</translation>
    </message>
</context>
<context>
    <name>ImportingDialog</name>
    <message>
        <source>正在导入</source>
        <translation>İçe aktarılıyor</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Lütfen gücü kesmeyin ve USB belleği çıkarmayın</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>InputPidWidget</name>
    <message>
        <source>样本编号</source>
        <translation>Numune ID</translation>
    </message>
    <message>
        <source>请输入样本编号</source>
        <translation>Lütfen numune ID&apos;sini girin</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Hayvan adı</translation>
    </message>
    <message>
        <source>宠物性别</source>
        <translation>Cinsiyet</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Erkek</translation>
    </message>
    <message>
        <source>雄性（已绝育）</source>
        <translation>Erkek (kastre)</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Dişi</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Dişi (kastre)</translation>
    </message>
    <message>
        <source>宠物年龄</source>
        <translation>Yaş</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>Yıl</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Ay</translation>
    </message>
    <message>
        <source>周</source>
        <translation>Hafta</translation>
    </message>
    <message>
        <source>天</source>
        <translation>Gün</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>Test:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>Numune tipi:</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Tür</translation>
    </message>
    <message>
        <source>请选择动物种类</source>
        <translation>Lütfen türü seçin</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Kedi</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Köpek</translation>
    </message>
    <message>
        <source>马</source>
        <translation>At</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Diğer</translation>
    </message>
    <message>
        <source>样本编号输入错误，不能全部为0</source>
        <translation>Numune ID hatalı, tamamı 0 olamaz</translation>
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
        <translation>Lütfen test kartı takın</translation>
    </message>
    <message>
        <source>*请插入检测卡后采集样本，“滴”声后，插卡成功</source>
        <translation>*Lütfen numuneyi almadan önce test kartını takın; “bip” sesi kartın takıldığını gösterir</translation>
    </message>
</context>
<context>
    <name>InstallCodeThread</name>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB bellek bulunamadı, lütfen USB belleği kontrol edin!</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>Kalibrasyon dosyası bulunamadı.</translation>
    </message>
    <message>
        <source>定标文件名错误</source>
        <translation>Kalibrasyon dosyası adı hatalı.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>İçe aktarma başarılı, cihaz yeniden başlatılacak.</translation>
    </message>
    <message>
        <source>解压定标文件失败</source>
        <translation>Kalibrasyon dosyası arşivden çıkarılamadı.</translation>
    </message>
    <message>
        <source>定标压缩文件错误</source>
        <translation>Kalibrasyon arşiv dosyası hatalı.</translation>
    </message>
    <message>
        <source>定标文件错误</source>
        <translation>Kalibrasyon dosyası hatalı.</translation>
    </message>
    <message>
        <source>数据库操作错误</source>
        <translation>Veritabanı işlem hatası.</translation>
    </message>
    <message>
        <source>定标文件版本低，无法导入</source>
        <translation>Kalibrasyon dosyası sürümü eski, içe aktarılamıyor.</translation>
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
        <translation>Geçersiz test sonuçları LIS&apos;e gönderilemez.</translation>
    </message>
    <message>
        <source>上传LIS失败</source>
        <translation>LIS&apos;e gönderim başarısız</translation>
    </message>
    <message>
        <source>上传LIS成功</source>
        <translation>LIS&apos;e gönderim başarılı.</translation>
    </message>
    <message>
        <source>LIS拒绝了结果，将再次发送</source>
        <translation>LIS sonucu reddetti; yeniden gönderilecek.</translation>
    </message>
    <message>
        <source>LIS尚未确认结果，将再次发送</source>
        <translation>LIS sonucu henüz onaylamadı; yeniden gönderilecek.</translation>
    </message>
</context>
<context>
    <name>ListSettingWidget</name>
    <message>
        <source>LIS设置</source>
        <translation>LIS ayarları</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP adresi</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Lütfen IP adresini girin</translation>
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
        <translation>Lütfen port numarasını girin</translation>
    </message>
</context>
<context>
    <name>McuParamWidget</name>
    <message>
        <source>LED1亮度</source>
        <translation>LED 1 parlaklığı</translation>
    </message>
    <message>
        <source>LED2亮度</source>
        <translation>LED 2 parlaklığı</translation>
    </message>
    <message>
        <source>LED3亮度</source>
        <translation>LED 3 parlaklığı</translation>
    </message>
    <message>
        <source>LED4亮度</source>
        <translation>LED 4 parlaklığı</translation>
    </message>
    <message>
        <source>LED5亮度</source>
        <translation>LED 5 parlaklığı</translation>
    </message>
    <message>
        <source>LED6亮度</source>
        <translation>LED 6 parlaklığı</translation>
    </message>
    <message>
        <source>LED7亮度</source>
        <translation>LED 7 parlaklığı</translation>
    </message>
    <message>
        <source>LED8亮度</source>
        <translation>LED 8 parlaklığı</translation>
    </message>
    <message>
        <source>LED9亮度</source>
        <translation>LED 9 parlaklığı</translation>
    </message>
    <message>
        <source>LED10亮度</source>
        <translation>LED 10 parlaklığı</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Donanım param.</translation>
    </message>
    <message>
        <source>泵参数</source>
        <translation>Pompa parametreleri</translation>
    </message>
    <message>
        <source>泵1周期</source>
        <translation>Pompa 1 periyodu</translation>
    </message>
    <message>
        <source>泵2周期</source>
        <translation>Pompa 2 periyodu</translation>
    </message>
    <message>
        <source>泵3周期</source>
        <translation>Pompa 3 periyodu</translation>
    </message>
    <message>
        <source>泵4周期</source>
        <translation>Pompa 4 periyodu</translation>
    </message>
    <message>
        <source>LED参数</source>
        <translation>LED parametreleri</translation>
    </message>
</context>
<context>
    <name>NewCalendarWidget</name>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>Paz</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>Pzt</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>Sal</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Çar</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Per</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Cum</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>Cmt</translation>
    </message>
    <message>
        <source>一月</source>
        <translation>Ocak</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>Şubat</translation>
    </message>
    <message>
        <source>三月</source>
        <translation>Mart</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>Nisan</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>Mayıs</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>Haziran</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>Temmuz</translation>
    </message>
    <message>
        <source>八月</source>
        <translation>Ağustos</translation>
    </message>
    <message>
        <source>九月</source>
        <translation>Eylül</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>Ekim</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>Kasım</translation>
    </message>
    <message>
        <source>十二月</source>
        <translation>Aralık</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Başlangıç zamanı</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Bitiş zamanı</translation>
    </message>
</context>
<context>
    <name>NewDoctorDialog</name>
    <message>
        <source>新增</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Hekim adı</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Lütfen hekim adını girin</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Laboratuvar hekimi</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Sorumlu hekim</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>OKInformationDialog</name>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>ParamCaliWidget</name>
    <message>
        <source>压力校准</source>
        <translation>Basınç kalibrasyonu</translation>
    </message>
    <message>
        <source>NTC校准</source>
        <translation>NTC kalibrasyonu</translation>
    </message>
    <message>
        <source>LED校准</source>
        <translation>LED kalibrasyonu</translation>
    </message>
    <message>
        <source>泵周期校准</source>
        <translation>Pompa periyodu kalibrasyonu</translation>
    </message>
</context>
<context>
    <name>ParamCheckWidget</name>
    <message>
        <source>常温压力检验</source>
        <translation>Normal sıc. basınç kontrolü</translation>
    </message>
    <message>
        <source>高温压力检验</source>
        <translation>Yüksek sıc. basınç kontrolü</translation>
    </message>
    <message>
        <source>NTC检验</source>
        <translation>NTC kontrolü</translation>
    </message>
    <message>
        <source>LED检验</source>
        <translation>LED kontrolü</translation>
    </message>
    <message>
        <source>泵周期检验</source>
        <translation>Pompa periyodu kontrolü</translation>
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
        <translation>Tercihler</translation>
    </message>
    <message>
        <source>样本编号规则</source>
        <translation>Numune ID kuralı</translation>
    </message>
    <message>
        <source>样本编号录入方式</source>
        <translation>Numune ID giriş yöntemi</translation>
    </message>
    <message>
        <source>自动递增</source>
        <translation>Otomatik artış</translation>
    </message>
    <message>
        <source>手动输入</source>
        <translation>Manuel giriş</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Önek</translation>
    </message>
    <message>
        <source>开机后下一个样本编号</source>
        <translation>Açılıştan sonraki numune ID</translation>
    </message>
    <message>
        <source>开机继续关机前的样本编号</source>
        <translation>Açılışta kapanış öncesi
numune ID&apos;sinden devam et</translation>
    </message>
    <message>
        <source>FIB单位</source>
        <translation>FIB birimi</translation>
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
        <translation>Ref. aralığı</translation>
    </message>
    <message>
        <source>加样提醒</source>
        <translation>Numune ekleme hatırlatması</translation>
    </message>
    <message>
        <source>提醒频次</source>
        <translation>Hatırlatma sıklığı</translation>
    </message>
    <message>
        <source>2.5分钟</source>
        <translation>2,5&#xa0;dakika</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5&#xa0;dakika</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10&#xa0;dakika</translation>
    </message>
</context>
<context>
    <name>PlexaSettingWidget</name>
    <message>
        <source>Plexa设置</source>
        <translation>Plexa ayarları</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Bağlantı yöntemi</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP adresi</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Lütfen IP adresini girin</translation>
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
        <translation>Lütfen port numarasını girin</translation>
    </message>
    <message>
        <source>无效数据上传Plexa</source>
        <translation>Geçersiz verileri Plexa&apos;ya gönder</translation>
    </message>
</context>
<context>
    <name>ProductionMain</name>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
</context>
<context>
    <name>QCAddSampleWidget</name>
    <message>
        <source>请加入质控品</source>
        <translation>Lütfen QC materyali ekleyin</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC lot no.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kart lot no.</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Testi başlat</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Numune ekleme zaman aşımına uğradı, lütfen kartı çıkarıp tekrar deneyin veya kartı değiştirin</translation>
    </message>
</context>
<context>
    <name>QCCardInfoCheckWidget</name>
    <message>
        <source>暂不支持血型质控，请更换凝血检测卡</source>
        <translation>Kan grubu QC&apos;si henüz desteklenmiyor, lütfen bir koagülasyon test kartı kullanın</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Kartın son kullanma tarihi geçmiş
Lütfen geçerli bir kart kullanın</translation>
    </message>
</context>
<context>
    <name>QCHeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Isıtılıyor</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC lot no.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kart lot no.</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Isıtma zaman aşımına uğradı, lütfen kartı çıkarıp tekrar deneyin veya müşteri hizmetlerine başvurun</translation>
    </message>
</context>
<context>
    <name>QCInputInformationWidget</name>
    <message>
        <source>质控设置</source>
        <translation>QC ayarları</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC lot no.</translation>
    </message>
    <message>
        <source>请输入质控品批号</source>
        <translation>Lütfen QC lot numarasını girin</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kart lot no.</translation>
    </message>
    <message>
        <source>质控品水平</source>
        <translation>QC seviyesi</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Alt sınır</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Üst sınır</translation>
    </message>
    <message>
        <source>aPTT</source>
        <translation>aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT下限</source>
        <translation>aPTT alt sınırını girin</translation>
    </message>
    <message>
        <source>请输入aPTT上限</source>
        <translation>aPTT üst sınırını girin</translation>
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
        <translation>PT alt sınırını girin</translation>
    </message>
    <message>
        <source>请输入PT上限</source>
        <translation>PT üst sınırını girin</translation>
    </message>
    <message>
        <source>FIB</source>
        <translation>FIB</translation>
    </message>
    <message>
        <source>请输入FIB下限</source>
        <translation>FIB alt sınırını girin</translation>
    </message>
    <message>
        <source>请输入FIB上限</source>
        <translation>FIB üst sınırını girin</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>TT</translation>
    </message>
    <message>
        <source>请输入TT下限</source>
        <translation>TT alt sınırını girin</translation>
    </message>
    <message>
        <source>请输入TT上限</source>
        <translation>TT üst sınırını girin</translation>
    </message>
    <message>
        <source>请输入ACT下限</source>
        <translation>ACT alt sınırını girin</translation>
    </message>
    <message>
        <source>请输入ACT上限</source>
        <translation>ACT üst sınırını girin</translation>
    </message>
    <message>
        <source>质控品批号不存在</source>
        <translation>QC lot numarası bulunamadı.</translation>
    </message>
    <message>
        <source>质控品水平和批次不一致</source>
        <translation>QC seviyesi ile lot uyuşmuyor.</translation>
    </message>
    <message>
        <source>FIB上下限必须为非负整数</source>
        <translation>FIB üst ve alt sınırları negatif olmayan tam sayı olmalıdır.</translation>
    </message>
    <message>
        <source>FIB上下限最多保留两位小数</source>
        <translation>FIB üst ve alt sınırları en fazla iki ondalık basamak içerebilir.</translation>
    </message>
</context>
<context>
    <name>QCQueryWidget</name>
    <message>
        <source>查询</source>
        <translation>Sorgula</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Başlangıç zamanı</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Bitiş zamanı</translation>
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
        <translation>QC sonucu</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC lot no.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kart lot no.</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Test zamanı</translation>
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
        <translation>Lütfen test kartı takın</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Test iptal edilsin mi?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>QCTestResultWidget</name>
    <message>
        <source>质控结果</source>
        <translation>QC sonucu</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC lot no.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kart lot no.</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Test zamanı</translation>
    </message>
</context>
<context>
    <name>QCTestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Test yapılıyor</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>Önceki test henüz bitmedi, lütfen daha sonra tekrar deneyin</translation>
    </message>
</context>
<context>
    <name>QCqueryResultsWidget</name>
    <message>
        <source>查询</source>
        <translation>Sorgula</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>国际日期变更线西</source>
        <translation>Uluslararası Tarih Değişim Çizgisi Batısı</translation>
    </message>
    <message>
        <source>中途岛，萨摩亚群岛</source>
        <translation>Midway Adası, Samoa Adaları</translation>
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
        <translation>Pasifik Saati (ABD ve Kanada), Tijuana</translation>
    </message>
    <message>
        <source>山地时间(美国和加拿大)</source>
        <translation>Dağ Saati (ABD ve Kanada)</translation>
    </message>
    <message>
        <source>中部时间(美国和加拿大)，墨西哥城</source>
        <translation>Merkezi Saat (ABD ve Kanada), Meksiko</translation>
    </message>
    <message>
        <source>东部时间(美国和加拿大)，波哥大，利马</source>
        <translation>Doğu Saati (ABD ve Kanada), Bogota, Lima</translation>
    </message>
    <message>
        <source>大西洋时间(加拿大)，加拉加斯，拉巴斯</source>
        <translation>Atlantik Saati (Kanada), Karakas, La Paz</translation>
    </message>
    <message>
        <source>纽芬兰</source>
        <translation>Newfoundland</translation>
    </message>
    <message>
        <source>巴西利亚，布宜诺斯艾利斯，乔治敦</source>
        <translation>Brasilia, Buenos Aires, Georgetown</translation>
    </message>
    <message>
        <source>中大西洋</source>
        <translation>Orta Atlantik</translation>
    </message>
    <message>
        <source>亚速尔群岛，佛得角群岛</source>
        <translation>Azor Adaları, Yeşil Burun Adaları</translation>
    </message>
    <message>
        <source>都柏林，爱丁堡，伦敦，里斯本</source>
        <translation>Dublin, Edinburgh, Londra, Lizbon</translation>
    </message>
    <message>
        <source>阿姆斯特丹，柏林，罗马，巴黎，马德里</source>
        <translation>Amsterdam, Berlin, Roma, Paris, Madrid</translation>
    </message>
    <message>
        <source>雅典，伊斯坦布尔，开罗，赫尔辛基</source>
        <translation>Atina, İstanbul, Kahire, Helsinki</translation>
    </message>
    <message>
        <source>莫斯科，圣彼得堡，内罗毕，科威特，利雅得</source>
        <translation>Moskova, St. Petersburg, Nairobi, Kuveyt, Riyad</translation>
    </message>
    <message>
        <source>德黑兰</source>
        <translation>Tahran</translation>
    </message>
    <message>
        <source>阿布扎比，巴库，马斯喀特，第比利斯</source>
        <translation>Abu Dabi, Bakü, Maskat, Tiflis</translation>
    </message>
    <message>
        <source>喀布尔</source>
        <translation>Kabil</translation>
    </message>
    <message>
        <source>伊斯兰堡，卡拉奇，塔什干</source>
        <translation>İslamabad, Karaçi, Taşkent</translation>
    </message>
    <message>
        <source>钦奈，加尔各答，孟买，新德里</source>
        <translation>Chennai, Kalküta, Mumbai, Yeni Delhi</translation>
    </message>
    <message>
        <source>加德满都</source>
        <translation>Katmandu</translation>
    </message>
    <message>
        <source>阿拉木图，达卡，新西伯利亚</source>
        <translation>Almatı, Dakka, Novosibirsk</translation>
    </message>
    <message>
        <source>仰光</source>
        <translation>Yangon</translation>
    </message>
    <message>
        <source>曼谷，河内，雅加达</source>
        <translation>Bangkok, Hanoi, Cakarta</translation>
    </message>
    <message>
        <source>北京，重庆，香港特别行政区，乌鲁木齐</source>
        <translation>Pekin, Chongqing, Hong Kong ÖİB, Urumçi</translation>
    </message>
    <message>
        <source>东京，首尔，大阪，札幌，雅库茨克</source>
        <translation>Tokyo, Seul, Osaka, Sapporo, Yakutsk</translation>
    </message>
    <message>
        <source>阿德莱德，达尔文</source>
        <translation>Adelaide, Darwin</translation>
    </message>
    <message>
        <source>堪培拉，关岛，墨尔本，悉尼，海参崴</source>
        <translation>Kanberra, Guam, Melbourne, Sidney, Vladivostok</translation>
    </message>
    <message>
        <source>马加丹，所罗门群岛，新喀里多尼亚</source>
        <translation>Magadan, Solomon Adaları, Yeni Kaledonya</translation>
    </message>
    <message>
        <source>奥克兰，惠灵顿，斐济，马绍尔群岛</source>
        <translation>Auckland, Wellington, Fiji, Marshall Adaları</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>测试已结束，请及时拔卡</source>
        <translation>Test tamamlandı, lütfen kartı çıkarın.</translation>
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
        <translation>A tipi</translation>
    </message>
    <message>
        <source>B型</source>
        <translation>B tipi</translation>
    </message>
    <message>
        <source>AB型</source>
        <translation>AB tipi</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>Geçersiz</translation>
    </message>
    <message>
        <source>仪器重启中，请稍侯...</source>
        <translation>Cihaz yeniden başlatılıyor, lütfen bekleyin…</translation>
    </message>
    <message>
        <source>泵组件电压异常</source>
        <translation>Pompa gerilimi hatası</translation>
    </message>
    <message>
        <source>光学组件采样差值异常</source>
        <translation>Optik örnekleme farkı aralık dışında</translation>
    </message>
    <message>
        <source>开机压力异常</source>
        <translation>Açılış basıncı hatası</translation>
    </message>
    <message>
        <source>内置二维码解码错误</source>
        <translation>Dahili kod çözülemedi</translation>
    </message>
    <message>
        <source>上下位机通讯异常</source>
        <translation>Kontrol ünitesiyle iletişim kurulamadı</translation>
    </message>
    <message>
        <source>状态灯通讯异常</source>
        <translation>Durum ışığıyla iletişim kurulamadı</translation>
    </message>
    <message>
        <source>加热组件获取温度超出范围</source>
        <translation>Isıtıcı sıcaklığı aralık dışında</translation>
    </message>
    <message>
        <source>读取环境参数错误</source>
        <translation>Ortam değerleri okunamadı</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Köpek</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Kedi</translation>
    </message>
    <message>
        <source>马</source>
        <translation>At</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Diğer</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Bilinmiyor</translation>
    </message>
    <message>
        <source>犬</source>
        <translation>Köpek</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Erkek</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Dişi</translation>
    </message>
    <message>
        <source>已绝育</source>
        <translation>kastre</translation>
    </message>
    <message>
        <source>雄性(已绝育)</source>
        <translation>Erkek (kastre)</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Dişi (kastre)</translation>
    </message>
    <message>
        <source>活化部分凝血活酶时间</source>
        <translation>Aktive parsiyel tromboplastin zamanı</translation>
    </message>
    <message>
        <source>凝血酶原时间</source>
        <translation>Protrombin zamanı</translation>
    </message>
    <message>
        <source>纤维蛋白原</source>
        <translation>Fibrinojen</translation>
    </message>
    <message>
        <source>凝血酶时间</source>
        <translation>Trombin zamanı</translation>
    </message>
    <message>
        <source>活化凝血时间</source>
        <translation>Aktive pıhtılaşma zamanı</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Cihaz başlatılıyor, lütfen bekleyin…</translation>
    </message>
    <message>
        <source>attending</source>
        <translation>attending</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Sorumlu hekim</translation>
    </message>
    <message>
        <source>laboratory</source>
        <translation>laboratory</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Laboratuvar hekimi</translation>
    </message>
    <message>
        <source>数据加密密钥文件缺失或无法读取</source>
        <translation>Şifreleme anahtarı dosyası eksik veya okunamıyor</translation>
    </message>
    <message>
        <source>凝血平台</source>
        <translation>Koagülasyon platformu</translation>
    </message>
    <message>
        <source>抗凝全血</source>
        <translation>Antikoagülanlı tam kan</translation>
    </message>
    <message>
        <source>新鲜全血</source>
        <translation>Taze tam kan</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Plazma</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Serum</translation>
    </message>
    <message>
        <source>故障编号</source>
        <translation>Arıza kodu</translation>
    </message>
    <message>
        <source>故障描述</source>
        <translation>Arıza açıklaması</translation>
    </message>
    <message>
        <source>触发时间</source>
        <translation>Zaman</translation>
    </message>
    <message>
        <source>仪器发生故障,请重启仪器清除故障?</source>
        <translation>Cihazda arıza oluştu. Arızayı gidermek için cihaz yeniden başlatılsın mı?</translation>
    </message>
    <message>
        <source>自检卡压力值异常</source>
        <translation>Öz test kartı basıncı anormal</translation>
    </message>
    <message>
        <source>自检卡反射值超出范围</source>
        <translation>Öz test kartı yansıma değeri aralık dışında</translation>
    </message>
    <message>
        <source>自检卡二维码解析错误</source>
        <translation>Öz test kartı kodu okunamadı</translation>
    </message>
    <message>
        <source>加热组件温升异常</source>
        <translation>Isıtıcı sıcaklık artışı anormal</translation>
    </message>
    <message>
        <source>确定要取消自检测试</source>
        <translation>Öz test iptal edilsin mi?</translation>
    </message>
    <message>
        <source>请拔出自检卡</source>
        <translation>Lütfen öz test kartını çıkarın</translation>
    </message>
    <message>
        <source>此卡为检测卡,请插入自检卡</source>
        <translation>Bu bir test kartı, lütfen öz test kartını takın</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Test iptal edilsin mi?</translation>
    </message>
    <message>
        <source>插卡自检</source>
        <translation>Kart kontrolü</translation>
    </message>
    <message>
        <source>开机自检</source>
        <translation>Açılış kontrolü</translation>
    </message>
    <message>
        <source>测试自检</source>
        <translation>Test kontrolü</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Başarısız</translation>
    </message>
    <message>
        <source>检测卡校验失败
请拔卡重试或更换检测卡</source>
        <translation>Kart doğrulaması başarısız
Lütfen kartı çıkarıp tekrar deneyin veya kartı değiştirin</translation>
    </message>
    <message>
        <source>此检测卡已使用或流道压力异常
 请拔卡重试或更换检测卡</source>
        <translation>Kart kullanılmış veya kanal basıncı anormal
Lütfen kartı çıkarıp tekrar deneyin veya kartı değiştirin</translation>
    </message>
    <message>
        <source>检测卡反射率超出范围
 请拔卡重试或更换检测卡</source>
        <translation>Kartın yansıma değeri aralık dışında
Lütfen kartı çıkarıp tekrar deneyin veya kartı değiştirin</translation>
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
        <translation>Algoritma hatası</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Bitir</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Sonuç</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Ref. aralığı</translation>
    </message>
    <message>
        <source>请拔出无效的检测卡</source>
        <translation>Lütfen geçersiz test kartını çıkarın</translation>
    </message>
    <message>
        <source>泵组件实时电压异常</source>
        <translation>Test sırasında pompa gerilimi hatası</translation>
    </message>
    <message>
        <source>光学组件实时采样异常</source>
        <translation>Test sırasında optik örnekleme hatası</translation>
    </message>
    <message>
        <source>压力实时读取异常</source>
        <translation>Test sırasında basınç okuma hatası</translation>
    </message>
    <message>
        <source>样本量不足</source>
        <translation>Yetersiz numune</translation>
    </message>
    <message>
        <source>样本量过多</source>
        <translation>Fazla numune</translation>
    </message>
    <message>
        <source>此检测卡已使用过</source>
        <translation>Bu test kartı daha önce kullanılmış</translation>
    </message>
    <message>
        <source>样本已凝固或HCT值超出范围</source>
        <translation>Numune pıhtılaşmış veya HCT değeri aralık dışında</translation>
    </message>
    <message>
        <source>仪器测试过程中检测卡被拔出</source>
        <translation>Test sırasında test kartı çıkarıldı</translation>
    </message>
    <message>
        <source>未检测到样本</source>
        <translation>Numune algılanmadı</translation>
    </message>
    <message>
        <source>检测卡漏气</source>
        <translation>Test kartında hava kaçağı var</translation>
    </message>
    <message>
        <source>测试流道初始压力异常</source>
        <translation>Test kanalının başlangıç basıncı anormal</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Kan grubu</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Sorgula</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Ayrıntılar</translation>
    </message>
    <message>
        <source>上传LIS</source>
        <translation>LIS&apos;e gönder</translation>
    </message>
    <message>
        <source>选中检测数据后再删除</source>
        <translation>Silmeden önce test verilerini seçin.</translation>
    </message>
    <message>
        <source>请确认是否删除</source>
        <translation>Lütfen silme işlemini onaylayın.</translation>
    </message>
    <message>
        <source>先选择结果再查看详细信息</source>
        <translation>Ayrıntıları görmek için önce bir sonuç seçin.</translation>
    </message>
    <message>
        <source>先选择结果再上传</source>
        <translation>Göndermeden önce sonuçları seçin.</translation>
    </message>
    <message>
        <source>仪器未连接LIS</source>
        <translation>Cihaz LIS&apos;e bağlı değil.</translation>
    </message>
    <message>
        <source>开始时间不能大于结束时间</source>
        <translation>Başlangıç zamanı bitiş zamanından sonra olamaz.</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Hata kodu:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Test zamanı</translation>
    </message>
    <message>
        <source>质控结果</source>
        <translation>QC sonucu</translation>
    </message>
    <message>
        <source>质控测试</source>
        <translation>QC testi</translation>
    </message>
    <message>
        <source>上限值必须大于下限值</source>
        <translation>Üst sınır alt sınırdan büyük olmalıdır.</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Test sonucu</translation>
    </message>
    <message>
        <source>质控范围</source>
        <translation>QC aralığı</translation>
    </message>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Lütfen kullanılmış test kartını çıkarın.</translation>
    </message>
    <message>
        <source>IP地址不合法;</source>
        <translation>Geçersiz IP adresi.</translation>
    </message>
    <message>
        <source>输入端口超出有效范围;</source>
        <translation>Port numarası geçerli aralığın dışında.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Kaydedilemedi</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Ayarlar kaydedildi.</translation>
    </message>
    <message>
        <source>确认不保存？</source>
        <translation>Kaydetmeden çıkılsın mı?</translation>
    </message>
    <message>
        <source>猫血型检测</source>
        <translation>Kedi kan grubu</translation>
    </message>
    <message>
        <source>犬血型检测</source>
        <translation>Köpek kan grubu</translation>
    </message>
    <message>
        <source>(已保存)</source>
        <translation>(Kaydedildi)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Kaydet</translation>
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
        <translation>Ping(Kablo)</translation>
    </message>
    <message>
        <source>IP地址不合法</source>
        <translation>Geçersiz IP adresi.</translation>
    </message>
    <message>
        <source>端口超出5001~65535的范围</source>
        <translation>Port numarası 5001~65535 aralığı dışında.</translation>
    </message>
    <message>
        <source>保存成功，请重启仪器</source>
        <translation>Kaydedildi, lütfen cihazı yeniden başlatın.</translation>
    </message>
    <message>
        <source>保存成功,仪器将自动重启</source>
        <translation>Kaydedildi, cihaz otomatik olarak yeniden başlatılacak.</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Bağlan</translation>
    </message>
    <message>
        <source>未获取到IP地址，是否保存</source>
        <translation>IP adresi alınamadı, yine de kaydedilsin mi?</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Kaydedildi.</translation>
    </message>
    <message>
        <source>网络参数设置失败</source>
        <translation>Ağ parametreleri ayarlanamadı.</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Evet</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Hayır</translation>
    </message>
    <message>
        <source>Wi-Fi密码错误，请重新输入</source>
        <translation>Wi-Fi şifresi yanlış, lütfen tekrar girin.</translation>
    </message>
    <message>
        <source>Wi-Fi名或密码错误，请重新输入</source>
        <translation>Wi-Fi adı veya şifresi yanlış, lütfen tekrar girin.</translation>
    </message>
    <message>
        <source>无法连接Wi-Fi</source>
        <translation>Wi-Fi&apos;ye bağlanılamıyor.</translation>
    </message>
    <message>
        <source>添加网络</source>
        <translation>Ağ ekle</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Ağa bağlan</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Bağlı</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Bağlantı başarılı.</translation>
    </message>
    <message>
        <source>连接失败,Wi-Fi无法连接</source>
        <translation>Bağlantı başarısız, Wi-Fi&apos;ye bağlanılamıyor.</translation>
    </message>
    <message>
        <source>Wi-Fi已断开,请重新连接</source>
        <translation>Wi-Fi bağlantısı kesildi, lütfen yeniden bağlanın.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB bellek bulunamadı, lütfen USB belleği kontrol edin!</translation>
    </message>
    <message>
        <source>导入数据不存在</source>
        <translation>İçe aktarılacak veri bulunamadı.</translation>
    </message>
    <message>
        <source>仪器存储空间不足,导入失败</source>
        <translation>Cihazda yeterli depolama alanı yok, içe aktarma başarısız.</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>İçe aktarma başarısız.</translation>
    </message>
    <message>
        <source>数据库正忙,导入失败,请稍后重试</source>
        <translation>Veritabanı meşgul. İçe aktarma başarısız; lütfen daha sonra tekrar deneyin.</translation>
    </message>
    <message>
        <source>数据库文件无效,导入失败</source>
        <translation>Veritabanı dosyası geçersiz, içe aktarma başarısız.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>İçe aktarma başarılı, cihaz yeniden başlatılacak.</translation>
    </message>
    <message>
        <source>LED校准失败,中途拔卡</source>
        <translation>LED kalibrasyonu başarısız, kart işlem sırasında çıkarıldı</translation>
    </message>
    <message>
        <source>温度不稳定</source>
        <translation>Sıcaklık kararsız</translation>
    </message>
    <message>
        <source>LED值超出范围</source>
        <translation>LED değeri aralık dışında</translation>
    </message>
    <message>
        <source>打开工装串口失败</source>
        <translation>Fikstür seri portu açılamadı</translation>
    </message>
    <message>
        <source>工装状态错误</source>
        <translation>Fikstür durum hatası</translation>
    </message>
    <message>
        <source>校准超时</source>
        <translation>Kalibrasyon zaman aşımı</translation>
    </message>
    <message>
        <source>检测偏差过大</source>
        <translation>Test sapması çok büyük.</translation>
    </message>
    <message>
        <source>压力超出范围</source>
        <translation>Basınç aralık dışında</translation>
    </message>
    <message>
        <source>温度超出范围</source>
        <translation>Sıcaklık aralık dışında</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Zaman aşımı</translation>
    </message>
    <message>
        <source>压力振幅偏小</source>
        <translation>Basınç genliği çok düşük</translation>
    </message>
    <message>
        <source>泵输出值偏大</source>
        <translation>Pompa çıkışı çok yüksek</translation>
    </message>
    <message>
        <source>泵输出值偏小</source>
        <translation>Pompa çıkışı çok düşük</translation>
    </message>
    <message>
        <source>无可用数据</source>
        <translation>Kullanılabilir veri yok.</translation>
    </message>
    <message>
        <source>导出数据成功</source>
        <translation>Dışa aktarma başarılı</translation>
    </message>
    <message>
        <source>数据导出失败</source>
        <translation>Dışa aktarma başarısız.</translation>
    </message>
    <message>
        <source>正在升级，请稍侯...</source>
        <translation>Güncelleniyor, lütfen bekleyin…</translation>
    </message>
    <message>
        <source>升级失败,请重试</source>
        <translation>Güncelleme başarısız, lütfen tekrar deneyin.</translation>
    </message>
    <message>
        <source>升级包错误</source>
        <translation>Güncelleme paketi hatalı.</translation>
    </message>
    <message>
        <source>未发现升级文件</source>
        <translation>Güncelleme dosyası bulunamadı.</translation>
    </message>
    <message>
        <source>仪器所有数据将被清除，是否继续？</source>
        <translation>Cihazdaki tüm veriler silinecek. Devam edilsin mi?</translation>
    </message>
    <message>
        <source>仪器正在恢复出厂设备，请稍侯...</source>
        <translation>Fabrika ayarlarına dönülüyor, lütfen bekleyin…</translation>
    </message>
    <message>
        <source>确定需要屏幕校准</source>
        <translation>Ekran kalibrasyonu yapılsın mı?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有定标，是否继续?</source>
        <translation>İçe aktarma mevcut kalibrasyonun üzerine yazacak. Devam edilsin mi?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有数据，是否继续?</source>
        <translation>İçe aktarma mevcut verilerin üzerine yazacak. Devam edilsin mi?</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>İçe aktar</translation>
    </message>
    <message>
        <source>配置文件导入成功,仪器将自动重启</source>
        <translation>Yapılandırma içe aktarıldı, cihaz otomatik olarak yeniden başlatılacak.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行温控测试</source>
        <translation>Sıcaklık testi için lütfen bir test kartı takın.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Hazır</translation>
    </message>
    <message>
        <source>加热中...</source>
        <translation>Isıtılıyor…</translation>
    </message>
    <message>
        <source>加热完成</source>
        <translation>Isıtma tamamlandı.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行检验</source>
        <translation>Kontrolden önce lütfen bir test kartı takın.</translation>
    </message>
    <message>
        <source>确定需要屏幕校准？</source>
        <translation>Ekran kalibrasyonu yapılsın mı?</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Güncelleme</translation>
    </message>
    <message>
        <source>升级包异常,无法升级</source>
        <translation>Güncelleme paketi hatalı, güncelleme yapılamıyor.</translation>
    </message>
    <message>
        <source>升级成功，请点击确定按钮重启仪器</source>
        <translation>Güncelleme başarılı. Cihazı yeniden başlatmak için Tamam&apos;a dokunun.</translation>
    </message>
    <message>
        <source>未发现适用本机区域的升级文件</source>
        <translation>Bu cihazın bölgesine uygun güncelleme dosyası bulunamadı.</translation>
    </message>
    <message>
        <source>升级包版本过低！</source>
        <translation>Güncelleme paketi sürümü çok eski!</translation>
    </message>
    <message>
        <source>压缩包解析异常!</source>
        <translation>Güncelleme paketi okunamadı!</translation>
    </message>
    <message>
        <source>输入密码错误</source>
        <translation>Şifre yanlış</translation>
    </message>
    <message>
        <source>U盘容量不足</source>
        <translation>USB bellekte yeterli alan yok.</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Tür</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Alt sınır</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Üst sınır</translation>
    </message>
    <message>
        <source>下限或上限输入不能为空</source>
        <translation>Alt veya üst sınır boş olamaz.</translation>
    </message>
    <message>
        <source>下限不能大于或等于上限</source>
        <translation>Üst sınır alt sınırdan büyük olmalıdır.</translation>
    </message>
    <message>
        <source>下限不能小于XX</source>
        <translation>Alt sınır XX değerinden küçük olamaz.</translation>
    </message>
    <message>
        <source>上限不能大于XX</source>
        <translation>Üst sınır XX değerinden büyük olamaz.</translation>
    </message>
    <message>
        <source>恢复出厂设置失败</source>
        <translation>Fabrika ayarlarına dönülemedi</translation>
    </message>
    <message>
        <source>板卡保存的参数未知</source>
        <translation>Kontrol ünitesinde kayıtlı değerler bilinmiyor</translation>
    </message>
    <message>
        <source>板卡已重启，请重新进行此项</source>
        <translation>Kontrol kartı yeniden başladı. Lütfen bu adımı yeniden yapın.</translation>
    </message>
    <message>
        <source>时间设置失败,其他设置已保存</source>
        <translation>Saat ayarlanamadı; diğer ayarlar kaydedildi.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，未能清除的文件或文件夹：XX</source>
        <translation>Fabrika ayarlarına dönüş tamamlanmadı. Silinemeyen dosya veya klasör: XX</translation>
    </message>
    <message>
        <source>上次升级未能完成，后续升级无法安装，请联系客服</source>
        <translation>Son güncelleme tamamlanamadı. Başka bir güncelleme yüklenemez. Lütfen müşteri hizmetlerine başvurun.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除</source>
        <translation>Fabrika ayarlarına dönüş tamamlanmadı. Veritabanındaki eski kayıtlar silinemedi</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除，未能清除的文件或文件夹：XX</source>
        <translation>Fabrika ayarlarına dönüş tamamlanmadı. Veritabanındaki eski kayıtlar silinemedi. Silinemeyen dosya veya klasör: XX</translation>
    </message>
    <message>
        <source>上次升级尚未完成，请重启仪器后再升级</source>
        <translation>Son güncelleme henüz tamamlanmadı. Yeniden güncellemeden önce cihazı yeniden başlatın.</translation>
    </message>
    <message>
        <source>板卡重启后未恢复连接</source>
        <translation>Kontrol kartı yeniden başlatıldıktan sonra yanıt vermedi.</translation>
    </message>
    <message>
        <source>板卡正在使用的参数未知，请重启仪器后再进行测试</source>
        <translation>Kontrol kartının kullandığı değerler bilinmiyor. Test yapmadan önce cihazı yeniden başlatın.</translation>
    </message>
    <message>
        <source>正在测试，板卡未能重启，请在测试结束后重新进行此项</source>
        <translation>Test sürüyor: kontrol kartı yeniden başlatılmadı. Lütfen test bittikten sonra bu adımı yeniden yapın.</translation>
    </message>
</context>
<context>
    <name>QrcodeChkWidget</name>
    <message>
        <source>左偏</source>
        <translation>Sola kaymış</translation>
    </message>
    <message>
        <source>右偏</source>
        <translation>Sağa kaymış</translation>
    </message>
    <message>
        <source>上偏</source>
        <translation>Yukarı kaymış</translation>
    </message>
    <message>
        <source>下偏</source>
        <translation>Aşağı kaymış</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standart</translation>
    </message>
    <message>
        <source>低密度</source>
        <translation>Az yoğun</translation>
    </message>
    <message>
        <source>高密度</source>
        <translation>Çok yoğun</translation>
    </message>
    <message>
        <source>大尺寸</source>
        <translation>Büyük</translation>
    </message>
    <message>
        <source>超大尺寸</source>
        <translation>Çok büyük</translation>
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
        <translation>Kan grubu</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Sorgula</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Tür</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Numune ID</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Başlangıç zamanı</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Bitiş zamanı</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Kedi</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Köpek</translation>
    </message>
    <message>
        <source>马</source>
        <translation>At</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Diğer</translation>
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
        <translation>Geri</translation>
    </message>
</context>
<context>
    <name>RNDWidget</name>
    <message>
        <source>数据错误</source>
        <translation>Veri hatası</translation>
    </message>
    <message>
        <source>临时设置</source>
        <translation>Geçici ayarlar</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Kamerayı kapat</translation>
    </message>
    <message>
        <source>显示小版本号</source>
        <translation>Alt sürümü göster</translation>
    </message>
    <message>
        <source>显示夏令时标志</source>
        <translation>Yaz saati işareti</translation>
    </message>
    <message>
        <source>震荡算法</source>
        <translation>Salınım algoritması</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Hazır</translation>
    </message>
    <message>
        <source>原始算法模拟</source>
        <translation>Ham veri hesaplama</translation>
    </message>
    <message>
        <source>模拟采样</source>
        <translation>Simüle örnekleme</translation>
    </message>
    <message>
        <source>后级处理算法</source>
        <translation>Son işleme</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>QR kod</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Temizle</translation>
    </message>
    <message>
        <source>动物类型</source>
        <translation>Tür</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Kedi</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Köpek</translation>
    </message>
    <message>
        <source>马</source>
        <translation>At</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Diğer</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Sonuç</translation>
    </message>
    <message>
        <source>游标</source>
        <translation>İmleç</translation>
    </message>
    <message>
        <source>后级算法模拟</source>
        <translation>Son işleme hesaplama</translation>
    </message>
    <message>
        <source>正在测试，请稍后再试</source>
        <translation>Test sürüyor, lütfen daha sonra tekrar deneyin.</translation>
    </message>
    <message>
        <source>无法找到U盘</source>
        <translation>USB bellek bulunamadı.</translation>
    </message>
    <message>
        <source>没有可计算的csv文件</source>
        <translation>Hesaplanacak CSV dosyası yok.</translation>
    </message>
    <message>
        <source>请输入二维码</source>
        <translation>Lütfen QR kodu girin.</translation>
    </message>
    <message>
        <source>解析二维码错误</source>
        <translation>QR kod çözme hatası</translation>
    </message>
    <message>
        <source>输入值无效</source>
        <translation>Geçersiz giriş</translation>
    </message>
    <message>
        <source>计算游标失败</source>
        <translation>İmleç hesaplanamadı</translation>
    </message>
    <message>
        <source>正在检卡...</source>
        <translation>Kart kontrol ediliyor…</translation>
    </message>
    <message>
        <source>正在读取模拟采样数据...</source>
        <translation>Simüle örnekleme verileri okunuyor…</translation>
    </message>
    <message>
        <source>模拟采样发送中</source>
        <translation>Simüle örnekleme verileri gönderiliyor…</translation>
    </message>
    <message>
        <source>没有找到模拟采样CSV文件</source>
        <translation>Simüle örnekleme CSV dosyası bulunamadı.</translation>
    </message>
    <message>
        <source>无法打开模拟采样CSV文件</source>
        <translation>Simüle örnekleme CSV dosyası açılamıyor.</translation>
    </message>
    <message>
        <source>模拟采样CSV文件未打开</source>
        <translation>Simüle örnekleme CSV dosyası açık değil.</translation>
    </message>
    <message>
        <source>正在保存模拟采样数据...</source>
        <translation>Simüle örnekleme verileri kaydediliyor…</translation>
    </message>
    <message>
        <source>模拟采样发送完成</source>
        <translation>Simüle örnekleme verileri gönderildi.</translation>
    </message>
    <message>
        <source>模拟采样发送完成，保存失败</source>
        <translation>Simüle örnekleme verileri gönderildi, ancak kaydedilemedi.</translation>
    </message>
    <message>
        <source>没有真实采样数据</source>
        <translation>Gerçek örnekleme verisi yok.</translation>
    </message>
    <message>
        <source>无法创建模拟采样数据目录</source>
        <translation>Simüle örnekleme veri klasörü oluşturulamıyor.</translation>
    </message>
    <message>
        <source>保存模拟采样数据失败</source>
        <translation>Simüle örnekleme verileri kaydedilemedi.</translation>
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
        <translation>Düğme 1</translation>
    </message>
    <message>
        <source>按键2</source>
        <translation>Düğme 2</translation>
    </message>
    <message>
        <source>按键3</source>
        <translation>Düğme 3</translation>
    </message>
    <message>
        <source>按键4</source>
        <translation>Düğme 4</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Numune ID</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Test sonucu</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Test zamanı</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Kan grubu</translation>
    </message>
</context>
<context>
    <name>ResultWarningDlg</name>
    <message>
        <source>检测结果超过检测上/下限，请及时关注动物状态！</source>
        <translation>Sonuç ölçüm sınırları dışında, lütfen hayvanın durumunu yakından izleyin!</translation>
    </message>
    <message>
        <source>注：以下情况也可能导致结果超过检测上/下限</source>
        <translation>Not: Aşağıdaki durumlar da sonucun ölçüm sınırlarını aşmasına neden olabilir</translation>
    </message>
    <message>
        <source>1、样本中有气泡或少量凝块；</source>
        <translation>1. Numunede kabarcık veya küçük pıhtılar;</translation>
    </message>
    <message>
        <source>2、检测卡与样本类型不匹配；</source>
        <translation>2. Test kartı ile numune tipi uyuşmuyor;</translation>
    </message>
    <message>
        <source>3、抗凝血未按比例制备或充分混匀.</source>
        <translation>3. Antikoagülanlı kan doğru oranda hazırlanmamış veya iyi karıştırılmamış.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>ScreenCaliWidget</name>
    <message>
        <source>屏幕校准</source>
        <translation>Ekran kalib.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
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
        <translation>Arıza bilgisi</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Temizle</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardDialog</name>
    <message>
        <source>二维码扫描失败。</source>
        <translation>Kod taranamadı.</translation>
    </message>
    <message>
        <source>1.请先检查自检卡是否插入</source>
        <translation>1. Önce öz test kartının takılı olup olmadığını kontrol edin</translation>
    </message>
    <message>
        <source>2.如果自检卡已插入，点击“继续”</source>
        <translation>2. Öz test kartı takılıysa “Devam” düğmesine dokunun</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Devam</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardWidget</name>
    <message>
        <source>请插入自检卡</source>
        <translation>Lütfen öz test kartını takın</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>SelfCheckResultWidget</name>
    <message>
        <source>自检</source>
        <translation>Öz test</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>仪器自检</source>
        <translation>Cihaz öz testi</translation>
    </message>
</context>
<context>
    <name>SelfCheckingWidget</name>
    <message>
        <source>仪器自检</source>
        <translation>Cihaz öz testi</translation>
    </message>
    <message>
        <source>插卡模块自检</source>
        <translation>Kart yuvası</translation>
    </message>
    <message>
        <source>摄像头自检</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>加热模块自检</source>
        <translation>Isıtıcı</translation>
    </message>
    <message>
        <source>光学模块自检</source>
        <translation>Optik</translation>
    </message>
    <message>
        <source>泵模块自检</source>
        <translation>Pompa</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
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
        <translation>Ağ ayarları</translation>
    </message>
    <message>
        <source>Plexa设置</source>
        <translation>Plexa ayarları</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>LIS ayarları</translation>
    </message>
    <message>
        <source>日常维护</source>
        <translation>Bakım</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Gelişmiş bakım</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Sistem ayarları</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Tercihler</translation>
    </message>
    <message>
        <source>关于信息</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>确定要关机？</source>
        <translation>Cihaz kapatılsın mı?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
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
        <translation>Tarih ve saati ayarlayın</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Bitir</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>自动同步时间</source>
        <translation>Saati otomatik eşitle</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>Saat dilimi</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Biçim</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Saat</translation>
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
        <translation>Lütfen bir dil seçin</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>İleri</translation>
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
        <translation>Ağa bağlan</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi aç/kapat</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Otomatik bağlan</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Kullanılabilir ağlar</translation>
    </message>
    <message>
        <source>先连接网络再进行下一步</source>
        <translation>Devam etmeden önce ağa bağlanın</translation>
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
        <translation>Sistem ayarları</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Dil ayarları</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Saat dilimi</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>Saat</translation>
    </message>
    <message>
        <source>显示亮度</source>
        <translation>Ekran parlaklığı</translation>
    </message>
    <message>
        <source>提示音量</source>
        <translation>Uyarı sesi</translation>
    </message>
    <message>
        <source>加样音量</source>
        <translation>Numune ekleme sesi</translation>
    </message>
    <message>
        <source>键盘音量</source>
        <translation>Klavye sesi</translation>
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
        <translation>Geçmiş</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ayarlar</translation>
    </message>
</context>
<context>
    <name>TestErrorDetailWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Test hatası</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Hata kodu:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
</context>
<context>
    <name>TestErrorWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Test hatası</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Hata kodu:</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Bitir</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Bilinmeyen hata</translation>
    </message>
</context>
<context>
    <name>TestResultDetailWidget</name>
    <message>
        <source>检测结果</source>
        <translation>Test sonucu</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Numune tipi</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Numune ID</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Hayvan adı</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Tür</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Kart lot no.</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Test zamanı</translation>
    </message>
    <message>
        <source>血型结果</source>
        <translation>Kan grubu</translation>
    </message>
    <message>
        <source>结果解析</source>
        <translation>Sonuç yorumu</translation>
    </message>
    <message>
        <source>临床意义</source>
        <translation>Klinik önemi</translation>
    </message>
    <message>
        <source>注意：检测结果超限，请结合临床症状判断或复检</source>
        <translation>Not: Test sonucu sınır dışında. Lütfen klinik bulgularla birlikte değerlendirin veya testi tekrarlayın.</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Kan grubu</translation>
    </message>
    <message>
        <source>该样本检测结果为</source>
        <translation>Bu numunenin test sonucu: </translation>
    </message>
    <message>
        <source>鉴定血型，保障输血安全与配种安全，建立供血库。</source>
        <translation>Kan grubu tayini, transfüzyon ve üreme güvenliğini sağlar ve kan bağışçısı havuzu oluşturmaya yardımcı olur.</translation>
    </message>
    <message>
        <source>该样本检测结果无效。</source>
        <translation>Bu numunenin test sonucu geçersiz.</translation>
    </message>
    <message>
        <source>请按检测要求重新检测。</source>
        <translation>Lütfen test gerekliliklerine uygun şekilde testi tekrarlayın.</translation>
    </message>
    <message>
        <source>检测结果供临床参考，请结合临床情况综合评估。</source>
        <translation>Test sonuçları klinik referans içindir. Lütfen klinik durumla birlikte kapsamlı olarak değerlendirin.</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Düşük</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Yüksek</translation>
    </message>
</context>
<context>
    <name>TestResultWidget</name>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Lütfen kullanılmış test kartını çıkarın</translation>
    </message>
</context>
<context>
    <name>TestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Test yapılıyor</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Geri sayım</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>Önceki test henüz bitmedi, lütfen daha sonra tekrar deneyin</translation>
    </message>
    <message>
        <source>血型检测启动失败，请确认定位图及算法配置</source>
        <translation>Kan grubu tayini başlatılamadı, lütfen konumlandırma görüntüsünü ve algoritma yapılandırmasını kontrol edin</translation>
    </message>
    <message>
        <source>血型检测结果保存失败</source>
        <translation>Kan grubu sonucu kaydedilemedi</translation>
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
        <translation>Sürüm bilgisi</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Yazılım sürümü</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Cihaz sürümü</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>SN</translation>
    </message>
    <message>
        <source>正在查找升级包,请稍候...</source>
        <translation>Güncelleme paketi aranıyor, lütfen bekleyin…</translation>
    </message>
    <message>
        <source>正在解压升级包,请稍候...</source>
        <translation>Güncelleme paketi açılıyor, lütfen bekleyin…</translation>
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
        <translation>Wi-Fi işlevini etkinleştir/gizle</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Etkinleştir</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Gizle</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>WiredNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Ayrıntılar</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Özellik</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Değer</translation>
    </message>
    <message>
        <source>已启用DHCP</source>
        <translation>DHCP etkin</translation>
    </message>
    <message>
        <source>物理地址</source>
        <translation>Fiziksel adres</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP adresi</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Alt ağ maskesi</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Varsayılan ağ geçidi</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>WiredNetworkWidget</name>
    <message>
        <source>网络设置</source>
        <translation>Ağ ayarları</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Ağ türü</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Kablolu</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Kablosuz</translation>
    </message>
    <message>
        <source>如果网络支持此设置，则可以获取自动指派的IP设置，否则，您需要从网络系统管理员处获得适当的IP地址</source>
        <translation>Ağınız destekliyorsa IP ayarları otomatik olarak atanabilir. Aksi takdirde uygun IP ayarlarını ağ yöneticinizden almanız gerekir.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP adresi</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Lütfen IP adresini girin</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Alt ağ maskesi</translation>
    </message>
    <message>
        <source>请输入子网掩码</source>
        <translation>Lütfen alt ağ maskesini girin</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Varsayılan ağ geçidi</translation>
    </message>
    <message>
        <source>自动获得DNS服务器地址</source>
        <translation>DNS&apos;i otomatik al</translation>
    </message>
    <message>
        <source>使用下面的DNS服务器地址</source>
        <translation>Aşağıdaki DNS&apos;i kullan</translation>
    </message>
    <message>
        <source>首选DNS服务器</source>
        <translation>Tercih edilen DNS</translation>
    </message>
    <message>
        <source>备用DNS服务器</source>
        <translation>Alternatif DNS</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Ayrıntılar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Ayrıntılar</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Özellik</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Değer</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP adresi</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Alt ağ maskesi</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Varsayılan ağ geçidi</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkWidget</name>
    <message>
        <source>网络设置</source>
        <translation>Ağ ayarları</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Ağ türü</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Kablolu</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Kablosuz</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi aç/kapat</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Otomatik bağlan</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Kullanılabilir ağlar</translation>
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
        <translation>ICCID oku</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>Durum:</translation>
    </message>
    <message>
        <source>获取状态</source>
        <translation>Durumu oku</translation>
    </message>
    <message>
        <source>信号强度:</source>
        <translation>Sinyal gücü:</translation>
    </message>
    <message>
        <source>获取信号强度</source>
        <translation>Sinyali oku</translation>
    </message>
</context>
</TS>
