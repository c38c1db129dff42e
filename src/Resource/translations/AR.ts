<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="zh_CN">
<context>
    <name>AboutInformationWidget</name>
    <message>
        <source>关于信息</source>
        <translation>حول الجهاز</translation>
    </message>
    <message>
        <source>仪器名称</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>四通道全自动凝血分析仪 </source>
        <translation>محلل تخثر آلي</translation>
    </message>
    <message>
        <source>仪器类型</source>
        <translation>الطراز</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>إصدار البرنامج</translation>
    </message>
    <message>
        <source>4G库版本</source>
        <translation>إصدار مكتبة 4G</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>إصدار البرنامج الثابت</translation>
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
        <translation>السابق</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>بدء الفحص</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>انتهت مهلة إضافة العينة، اسحب البطاقة وأعد المحاولة أو استخدم بطاقة أخرى</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>العد التنازلي</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① أضف الدم الكامل حتى خط العلامة في أنبوب مانع التخثر، ثم اقلبه للخلط</translation>
    </message>
    <message>
        <source>②请加入100μL全血样本</source>
        <translation>② أضف 100 μL من عينة الدم الكامل</translation>
    </message>
    <message>
        <source>①采集静脉血 ≥600 μL，并于 30 s 内转移 500 μL 至配备的 EDTA-K2 抗凝采血管中，随即上下颠倒混匀 10 次。</source>
        <translation>① اسحب 600 μL على الأقل من الدم الوريدي، وخلال 30 s انقل 500 μL إلى أنبوب EDTA-K2 المرفق المانع للتخثر، ثم اقلبه 10 مرات للخلط.</translation>
    </message>
    <message>
        <source>②使用移液器吸取 100 μL 抗凝血加入到稀释液中，上下颠倒混匀 10 次。</source>
        <translation>② أضف بالماصة 100 μL من الدم المعالج بمانع التخثر إلى المخفف، ثم اقلبه 10 مرات للخلط.</translation>
    </message>
    <message>
        <source>③用移液枪吸取100 μL样本，悬空滴加至检测卡内孔，点击开始检测。</source>
        <translation>③ اسحب بالماصة 100 μL من العينة وقطّرها في الفتحة الداخلية للبطاقة دون ملامستها، ثم اضغط «بدء الفحص».</translation>
    </message>
</context>
<context>
    <name>AddFibWidget</name>
    <message>
        <source>上一步</source>
        <translation>السابق</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>بدء الفحص</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>انتهت مهلة إضافة العينة، اسحب البطاقة وأعد المحاولة أو استخدم بطاقة أخرى</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① أضف الدم الكامل حتى خط العلامة في أنبوب مانع التخثر، ثم اقلبه للخلط</translation>
    </message>
    <message>
        <source>②取 200μL 全血样本置于稀释液管中，上下颠倒混匀</source>
        <translation>② ضع 200 μL من عينة الدم الكامل في أنبوب المخفف، ثم اقلبه للخلط</translation>
    </message>
    <message>
        <source>③请加入 100μL 稀释后的全血样本</source>
        <translation>③ أضف 100 μL من عينة الدم الكامل المخففة</translation>
    </message>
</context>
<context>
    <name>AddNetworkDialog</name>
    <message>
        <source>名称</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>أدخل اسم الشبكة.</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>أدخل كلمة مرور Wi-Fi.</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>فشل الاتصال.</translation>
    </message>
    <message>
        <source>正在连接中...</source>
        <translation>جارٍ الاتصال…</translation>
    </message>
</context>
<context>
    <name>AddSampleWidget</name>
    <message>
        <source>①请拔掉针头
     排出气泡</source>
        <translation>① انزع الإبرة
     وأخرج فقاعات الهواء</translation>
    </message>
    <message>
        <source>②请在采血后30s内
    悬空滴加足量样本</source>
        <translation>② خلال 30 s من سحب الدم
    قطّر كمية كافية من العينة دون ملامسة</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>السابق</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>بدء الفحص</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>انتهت مهلة إضافة العينة، اسحب البطاقة وأعد المحاولة أو استخدم بطاقة أخرى</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>العد التنازلي</translation>
    </message>
</context>
<context>
    <name>AddSampleWindow</name>
    <message>
        <source>样本准备</source>
        <translation>تحضير العينة</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>بند الفحص</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>نوع العينة</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>اسم الحيوان</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenancePasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>صيانة متقدمة</translation>
    </message>
    <message>
        <source>请输入高级维护密码</source>
        <translation>أدخل كلمة مرور الصيانة المتقدمة.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenanceWidget</name>
    <message>
        <source>高级维护</source>
        <translation>صيانة متقدمة</translation>
    </message>
    <message>
        <source>云服务测试</source>
        <translation>اختبار السحابة</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>ضبط المصنع</translation>
    </message>
    <message>
        <source>屏幕校准</source>
        <translation>معايرة الشاشة</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>استيراد البيانات</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>معلمات أساسية</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>اختبار التسخين</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>الإعداد الإقليمي</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>AgingWidget</name>
    <message>
        <source>常温老化</source>
        <translation>تقادم بحرارة الغرفة</translation>
    </message>
    <message>
        <source>高温老化</source>
        <translation>تقادم بحرارة عالية</translation>
    </message>
</context>
<context>
    <name>AreaConfig</name>
    <message>
        <source>未找到区域配置文件</source>
        <translation>لم يُعثر على ملف الإعداد الإقليمي</translation>
    </message>
    <message>
        <source>无法打开配置文件</source>
        <translation>تعذر فتح ملف الإعداد</translation>
    </message>
    <message>
        <source>读取配置文件失败</source>
        <translation>فشلت قراءة ملف الإعداد</translation>
    </message>
    <message>
        <source>配置数据解密失败</source>
        <translation>فشل فك تشفير بيانات الإعداد</translation>
    </message>
    <message>
        <source>配置文件CRC校验失败</source>
        <translation>فشل تحقق CRC لملف الإعداد</translation>
    </message>
    <message>
        <source>区域配置包含无法保存的字符</source>
        <translation>يحتوي الإعداد الإقليمي على أحرف لا يمكن حفظها</translation>
    </message>
    <message>
        <source>仪器配置编号为空</source>
        <translation>رقم إعداد الجهاز فارغ.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>لم يُعثر على ذاكرة USB. أدخلها وأعد المحاولة.</translation>
    </message>
    <message>
        <source>解压区域配置文件失败</source>
        <translation>فشل فك ضغط ملف الإعداد الإقليمي</translation>
    </message>
    <message>
        <source>复制logo文件失败</source>
        <translation>فشل نسخ ملف الشعار</translation>
    </message>
</context>
<context>
    <name>AreaConfigWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>الإعداد الإقليمي</translation>
    </message>
    <message>
        <source>配置编号</source>
        <translation>رقم الإعداد</translation>
    </message>
    <message>
        <source>服务器</source>
        <translation>الخادم</translation>
    </message>
    <message>
        <source>中国大陆</source>
        <translation>البر الرئيسي للصين</translation>
    </message>
    <message>
        <source>国外</source>
        <translation>خارج الصين</translation>
    </message>
    <message>
        <source>时间同步</source>
        <translation>مزامنة الوقت تلقائيًا</translation>
    </message>
    <message>
        <source>Wi-Fi功能</source>
        <translation>وظيفة Wi-Fi</translation>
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
        <translation>الخدمات السحابية</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>الترقية عن بُعد</translation>
    </message>
    <message>
        <source>时序更新</source>
        <translation>تحديث التوقيت</translation>
    </message>
    <message>
        <source>检测数据上报</source>
        <translation>رفع بيانات الفحص</translation>
    </message>
    <message>
        <source>Varnel定制</source>
        <translation>تخصيص Varnel</translation>
    </message>
</context>
<context>
    <name>BloodTypeAlgoThread</name>
    <message>
        <source>血型检测拍照失败</source>
        <translation>فشل التقاط صورة تحديد فصيلة الدم.</translation>
    </message>
    <message>
        <source>血型检测采样数据格式错误</source>
        <translation>خطأ في تنسيق بيانات قياس فصيلة الدم.</translation>
    </message>
    <message>
        <source>血型检测采样数据接收超时</source>
        <translation>انتهت مهلة استلام بيانات قياس فصيلة الدم.</translation>
    </message>
    <message>
        <source>血型检测拍照超时</source>
        <translation>انتهت مهلة التقاط صورة فصيلة الدم.</translation>
    </message>
    <message>
        <source>血型检测图像保存失败</source>
        <translation>فشل حفظ صورة فصيلة الدم.</translation>
    </message>
    <message>
        <source>血型算法执行超时</source>
        <translation>انتهت مهلة تنفيذ خوارزمية فصيلة الدم.</translation>
    </message>
    <message>
        <source>血型算法执行失败</source>
        <translation>فشل تنفيذ خوارزمية فصيلة الدم.</translation>
    </message>
</context>
<context>
    <name>BootWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>جارٍ التهيئة…</translation>
    </message>
</context>
<context>
    <name>CardInfoCheckWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>检测卡信息校验中</source>
        <translation>جارٍ التحقق من معلومات البطاقة</translation>
    </message>
    <message>
        <source>二维码解析错误
 请拔卡重试或更换检测卡</source>
        <translation>تعذرت قراءة الرمز
اسحب البطاقة وأعد المحاولة أو استخدم بطاقة أخرى</translation>
    </message>
    <message>
        <source>血型检测定位图获取失败，请拔卡重试</source>
        <translation>تعذر الحصول على صورة تحديد الموضع لفصيلة الدم، اسحب البطاقة وأعد المحاولة</translation>
    </message>
    <message>
        <source>当前试剂已过期XX天。
如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?</source>
        <translation>انتهت صلاحية الكاشف (عدد الأيام منذ انتهائها: XX).
عند المتابعة لا يمكن ضمان النتائج. هل تريد المتابعة؟</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>انتهت صلاحية البطاقة
استخدم بطاقة سارية الصلاحية</translation>
    </message>
    <message>
        <source>此卡为自检卡，请插入检测卡</source>
        <translation>هذه بطاقة اختبار ذاتي، أدخل بطاقة فحص</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>تحديد فصيلة الدم</translation>
    </message>
</context>
<context>
    <name>CloudServerSettingWidget</name>
    <message>
        <source>云服务测试</source>
        <translation>اختبار السحابة</translation>
    </message>
    <message>
        <source>启用云服务器</source>
        <translation>تفعيل الخادم السحابي</translation>
    </message>
    <message>
        <source>启用测试服务器</source>
        <translation>تفعيل خادم الاختبار</translation>
    </message>
    <message>
        <source>信号强度</source>
        <translation>قوة الإشارة</translation>
    </message>
    <message>
        <source>Ping状态</source>
        <translation>حالة Ping</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>عنوان IP</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>المنفذ</translation>
    </message>
</context>
<context>
    <name>ColorChkWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
</context>
<context>
    <name>DailyMaintenanceWidget</name>
    <message>
        <source>日常维护</source>
        <translation>الصيانة</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>ترقية</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>تصدير</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>自检</source>
        <translation>الاختبار الذاتي</translation>
    </message>
    <message>
        <source>正在查找U盘,请稍候...</source>
        <translation>جارٍ البحث عن ذاكرة USB…</translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>生产日期</source>
        <translation>تاريخ الإنتاج</translation>
    </message>
</context>
<context>
    <name>DustFilterReminderDialog</name>
    <message>
        <source>稍后</source>
        <translation>لاحقًا</translation>
    </message>
    <message>
        <source>已更换</source>
        <translation>تم الاستبدال</translation>
    </message>
    <message>
        <source>防尘棉到期提醒</source>
        <translation>تذكير باستبدال فلتر الغبار</translation>
    </message>
    <message>
        <source>防尘棉已超过30天未更换，请及时更换防尘棉。</source>
        <translation>لم يُستبدل فلتر الغبار منذ أكثر من 30 يومًا، يُرجى استبداله في أقرب وقت.</translation>
    </message>
</context>
<context>
    <name>EditDoctorDialog</name>
    <message>
        <source>编辑</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>أدخل اسم الطبيب</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>طبيب المختبر</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>الطبيب المعالج</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>ElecUart</name>
    <message>
        <source>设备正在升级，请勿断电...</source>
        <translation>جارٍ الترقية، لا تفصل الطاقة…</translation>
    </message>
</context>
<context>
    <name>ExportWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>تصدير</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>تصدير البيانات</translation>
    </message>
    <message>
        <source>请选择导出数据</source>
        <translation>اختر البيانات.</translation>
    </message>
    <message>
        <source> 测试数据</source>
        <translation>بيانات الفحص</translation>
    </message>
    <message>
        <source> 质控数据</source>
        <translation>بيانات QC</translation>
    </message>
    <message>
        <source> 自检数据</source>
        <translation>بيانات الاختبار الذاتي</translation>
    </message>
    <message>
        <source> 数据库</source>
        <translation>قاعدة البيانات</translation>
    </message>
    <message>
        <source> 日志</source>
        <translation>السجل</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>النتيجة</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>وقت البدء</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>وقت الانتهاء</translation>
    </message>
</context>
<context>
    <name>ExportingDialog</name>
    <message>
        <source>正在导出</source>
        <translation>جارٍ التصدير</translation>
    </message>
    <message>
        <source>正在导出，请稍候...</source>
        <translation>جارٍ التصدير، يُرجى الانتظار…</translation>
    </message>
</context>
<context>
    <name>FileShowDialog</name>
    <message>
        <source>选择文件</source>
        <translation>اختيار ملف</translation>
    </message>
</context>
<context>
    <name>HeatTestWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>اختبار التسخين</translation>
    </message>
    <message>
        <source>温控测试</source>
        <translation>اختبار الحرارة</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>جاهز</translation>
    </message>
    <message>
        <source>热学温度</source>
        <translation>درجة الحرارة</translation>
    </message>
</context>
<context>
    <name>HeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>جارٍ التسخين</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>بند الفحص</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>رقم العينة</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>نوع العينة</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>اسم الحيوان</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>نوع الحيوان</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>رقم تشغيلة البطاقة</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>انتهت مهلة التسخين، اسحب البطاقة وأعد المحاولة أو اتصل بخدمة العملاء</translation>
    </message>
</context>
<context>
    <name>HospitalInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>地    址</source>
        <translation>العنوان</translation>
    </message>
</context>
<context>
    <name>ImportSelectDialog</name>
    <message>
        <source>选择导入类型</source>
        <translation>اختر نوع البيانات المراد استيرادها.</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>استيراد البيانات</translation>
    </message>
    <message>
        <source>导入定标</source>
        <translation>استيراد المعايرة</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>لا تفصل الطاقة ولا تنزع ذاكرة USB.</translation>
    </message>
</context>
<context>
    <name>ImportingDialog</name>
    <message>
        <source>正在导入</source>
        <translation>جارٍ الاستيراد…</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>لا تفصل الطاقة ولا تنزع ذاكرة USB.</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>InputPidWidget</name>
    <message>
        <source>样本编号</source>
        <translation>رقم العينة</translation>
    </message>
    <message>
        <source>请输入样本编号</source>
        <translation>أدخل رقم العينة</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>اسم الحيوان</translation>
    </message>
    <message>
        <source>宠物性别</source>
        <translation>الجنس</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>ذكر</translation>
    </message>
    <message>
        <source>雄性（已绝育）</source>
        <translation>ذكر (مخصي)</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>أنثى</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>أنثى (معقّمة)</translation>
    </message>
    <message>
        <source>宠物年龄</source>
        <translation>العمر</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>سنوات</translation>
    </message>
    <message>
        <source>月</source>
        <translation>أشهر</translation>
    </message>
    <message>
        <source>周</source>
        <translation>أسابيع</translation>
    </message>
    <message>
        <source>天</source>
        <translation>أيام</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>بند الفحص:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>نوع العينة:</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>نوع الحيوان</translation>
    </message>
    <message>
        <source>请选择动物种类</source>
        <translation>اختر نوع الحيوان</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>قط</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>كلب</translation>
    </message>
    <message>
        <source>马</source>
        <translation>حصان</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>أخرى</translation>
    </message>
    <message>
        <source>样本编号输入错误，不能全部为0</source>
        <translation>رقم العينة غير صالح: لا يمكن أن يكون كله أصفارًا</translation>
    </message>
</context>
<context>
    <name>InsertCardWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>أدخل بطاقة فحص</translation>
    </message>
    <message>
        <source>*请插入检测卡后采集样本，“滴”声后，插卡成功</source>
        <translation>*أدخل بطاقة الفحص قبل جمع العينة، وتؤكد الصفارة نجاح الإدخال</translation>
    </message>
</context>
<context>
    <name>InstallCodeThread</name>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>لم يُعثر على ذاكرة USB. أدخلها وأعد المحاولة.</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>لم يُعثر على ملف المعايرة.</translation>
    </message>
    <message>
        <source>定标文件名错误</source>
        <translation>خطأ في اسم ملف المعايرة.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>تم الاستيراد بنجاح، سيُعاد تشغيل الجهاز.</translation>
    </message>
    <message>
        <source>解压定标文件失败</source>
        <translation>فشل فك ضغط ملف المعايرة.</translation>
    </message>
    <message>
        <source>定标压缩文件错误</source>
        <translation>خطأ في ملف المعايرة المضغوط.</translation>
    </message>
    <message>
        <source>定标文件错误</source>
        <translation>خطأ في ملف المعايرة.</translation>
    </message>
    <message>
        <source>数据库操作错误</source>
        <translation>خطأ في عملية قاعدة البيانات.</translation>
    </message>
    <message>
        <source>定标文件版本低，无法导入</source>
        <translation>فشل الاستيراد: إصدار ملف المعايرة قديم.</translation>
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
        <translation>لوحة التخثر 4</translation>
    </message>
</context>
<context>
    <name>LisThread</name>
    <message>
        <source>检测结果无效，无法上传LIS</source>
        <translation>نتيجة الفحص غير صالحة، تعذر رفعها إلى LIS.</translation>
    </message>
    <message>
        <source>上传LIS失败</source>
        <translation>فشل الرفع إلى LIS</translation>
    </message>
    <message>
        <source>上传LIS成功</source>
        <translation>تم الرفع إلى LIS بنجاح.</translation>
    </message>
    <message>
        <source>LIS拒绝了结果，将再次发送</source>
        <translation>رفض نظام LIS النتيجة؛ سيتم إرسالها مرة أخرى.</translation>
    </message>
    <message>
        <source>LIS尚未确认结果，将再次发送</source>
        <translation>لم يؤكد نظام LIS النتيجة بعد؛ سيتم إرسالها مرة أخرى.</translation>
    </message>
</context>
<context>
    <name>ListSettingWidget</name>
    <message>
        <source>LIS设置</source>
        <translation>إعدادات LIS</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>عنوان IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>أدخل عنوان IP.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>(1~65534)</source>
        <translation>(1~65534)</translation>
    </message>
    <message>
        <source>请输入端口</source>
        <translation>أدخل رقم المنفذ.</translation>
    </message>
</context>
<context>
    <name>McuParamWidget</name>
    <message>
        <source>LED1亮度</source>
        <translation>سطوع LED 1</translation>
    </message>
    <message>
        <source>LED2亮度</source>
        <translation>سطوع LED 2</translation>
    </message>
    <message>
        <source>LED3亮度</source>
        <translation>سطوع LED 3</translation>
    </message>
    <message>
        <source>LED4亮度</source>
        <translation>سطوع LED 4</translation>
    </message>
    <message>
        <source>LED5亮度</source>
        <translation>سطوع LED 5</translation>
    </message>
    <message>
        <source>LED6亮度</source>
        <translation>سطوع LED 6</translation>
    </message>
    <message>
        <source>LED7亮度</source>
        <translation>سطوع LED 7</translation>
    </message>
    <message>
        <source>LED8亮度</source>
        <translation>سطوع LED 8</translation>
    </message>
    <message>
        <source>LED9亮度</source>
        <translation>سطوع LED 9</translation>
    </message>
    <message>
        <source>LED10亮度</source>
        <translation>سطوع LED 10</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>معلمات أساسية</translation>
    </message>
    <message>
        <source>泵参数</source>
        <translation>معلمات المضخة</translation>
    </message>
    <message>
        <source>泵1周期</source>
        <translation>دورة المضخة 1</translation>
    </message>
    <message>
        <source>泵2周期</source>
        <translation>دورة المضخة 2</translation>
    </message>
    <message>
        <source>泵3周期</source>
        <translation>دورة المضخة 3</translation>
    </message>
    <message>
        <source>泵4周期</source>
        <translation>دورة المضخة 4</translation>
    </message>
    <message>
        <source>LED参数</source>
        <translation>معلمات LED</translation>
    </message>
</context>
<context>
    <name>NewCalendarWidget</name>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>أحد</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>اثنين</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>ثلاثاء</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>أربعاء</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>خميس</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>جمعة</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>سبت</translation>
    </message>
    <message>
        <source>一月</source>
        <translation>يناير</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>فبراير</translation>
    </message>
    <message>
        <source>三月</source>
        <translation>مارس</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>أبريل</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>مايو</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>يونيو</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>يوليو</translation>
    </message>
    <message>
        <source>八月</source>
        <translation>أغسطس</translation>
    </message>
    <message>
        <source>九月</source>
        <translation>سبتمبر</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>أكتوبر</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>نوفمبر</translation>
    </message>
    <message>
        <source>十二月</source>
        <translation>ديسمبر</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>وقت البدء</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>وقت الانتهاء</translation>
    </message>
</context>
<context>
    <name>NewDoctorDialog</name>
    <message>
        <source>新增</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>أدخل اسم الطبيب</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>طبيب المختبر</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>الطبيب المعالج</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>OKInformationDialog</name>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>ParamCaliWidget</name>
    <message>
        <source>压力校准</source>
        <translation>معايرة الضغط</translation>
    </message>
    <message>
        <source>NTC校准</source>
        <translation>معايرة NTC</translation>
    </message>
    <message>
        <source>LED校准</source>
        <translation>معايرة LED</translation>
    </message>
    <message>
        <source>泵周期校准</source>
        <translation>معايرة دورة المضخة</translation>
    </message>
</context>
<context>
    <name>ParamCheckWidget</name>
    <message>
        <source>常温压力检验</source>
        <translation>تحقق الضغط بحرارة الغرفة</translation>
    </message>
    <message>
        <source>高温压力检验</source>
        <translation>تحقق الضغط بحرارة عالية</translation>
    </message>
    <message>
        <source>NTC检验</source>
        <translation>تحقق NTC</translation>
    </message>
    <message>
        <source>LED检验</source>
        <translation>تحقق LED</translation>
    </message>
    <message>
        <source>泵周期检验</source>
        <translation>تحقق دورة المضخة</translation>
    </message>
</context>
<context>
    <name>PersonaliseWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>التفضيلات</translation>
    </message>
    <message>
        <source>样本编号规则</source>
        <translation>قواعد ترقيم العينات</translation>
    </message>
    <message>
        <source>样本编号录入方式</source>
        <translation>طريقة إدخال رقم العينة</translation>
    </message>
    <message>
        <source>自动递增</source>
        <translation>زيادة تلقائية</translation>
    </message>
    <message>
        <source>手动输入</source>
        <translation>إدخال يدوي</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>البادئة</translation>
    </message>
    <message>
        <source>开机后下一个样本编号</source>
        <translation>رقم العينة التالي بعد التشغيل</translation>
    </message>
    <message>
        <source>开机继续关机前的样本编号</source>
        <translation>متابعة الترقيم من قبل الإيقاف</translation>
    </message>
    <message>
        <source>FIB单位</source>
        <translation>وحدة FIB</translation>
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
        <translation>المدى المرجعي</translation>
    </message>
    <message>
        <source>加样提醒</source>
        <translation>تذكير إضافة العينة</translation>
    </message>
    <message>
        <source>提醒频次</source>
        <translation>تكرار التذكير</translation>
    </message>
    <message>
        <source>2.5分钟</source>
        <translation>2.5&#xa0;دقيقة</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5&#xa0;دقائق</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10&#xa0;دقائق</translation>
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
        <translation>طريقة الاتصال</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>يدوي</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>عنوان IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>أدخل عنوان IP.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>(5001~65535)</source>
        <translation>(5001~65535)</translation>
    </message>
    <message>
        <source>请输入端口</source>
        <translation>أدخل رقم المنفذ.</translation>
    </message>
    <message>
        <source>无效数据上传Plexa</source>
        <translation>رفع البيانات غير الصالحة إلى Plexa</translation>
    </message>
</context>
<context>
    <name>ProductionMain</name>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>QCAddSampleWidget</name>
    <message>
        <source>请加入质控品</source>
        <translation>أضف مادة QC.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>البند</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>رقم تشغيلة QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>رقم تشغيلة البطاقة</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>بدء الفحص</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>انتهت مهلة إضافة العينة، اسحب البطاقة وأعد المحاولة أو استخدم بطاقة أخرى.</translation>
    </message>
</context>
<context>
    <name>QCCardInfoCheckWidget</name>
    <message>
        <source>暂不支持血型质控，请更换凝血检测卡</source>
        <translation>ميزة QC لفصيلة الدم غير مدعومة حاليًا، يُرجى استخدام بطاقة فحص تخثر.</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>انتهت صلاحية البطاقة
استخدم بطاقة سارية الصلاحية.</translation>
    </message>
</context>
<context>
    <name>QCHeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>جارٍ التسخين</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>البند</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>رقم تشغيلة QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>رقم تشغيلة البطاقة</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>انتهت مهلة التسخين، يُرجى سحب البطاقة وإعادة المحاولة أو الاتصال بخدمة العملاء.</translation>
    </message>
</context>
<context>
    <name>QCInputInformationWidget</name>
    <message>
        <source>质控设置</source>
        <translation>إعدادات QC</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>رقم تشغيلة QC</translation>
    </message>
    <message>
        <source>请输入质控品批号</source>
        <translation>أدخل رقم تشغيلة QC.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>رقم تشغيلة البطاقة</translation>
    </message>
    <message>
        <source>质控品水平</source>
        <translation>مستوى QC</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>الحد الأدنى</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>الحد الأعلى</translation>
    </message>
    <message>
        <source>aPTT</source>
        <translation>aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT下限</source>
        <translation>أدخل الحد الأدنى لـ aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT上限</source>
        <translation>أدخل الحد الأعلى لـ aPTT</translation>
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
        <translation>أدخل الحد الأدنى لـ PT</translation>
    </message>
    <message>
        <source>请输入PT上限</source>
        <translation>أدخل الحد الأعلى لـ PT</translation>
    </message>
    <message>
        <source>FIB</source>
        <translation>FIB</translation>
    </message>
    <message>
        <source>请输入FIB下限</source>
        <translation>أدخل الحد الأدنى لـ FIB</translation>
    </message>
    <message>
        <source>请输入FIB上限</source>
        <translation>أدخل الحد الأعلى لـ FIB</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>TT</translation>
    </message>
    <message>
        <source>请输入TT下限</source>
        <translation>أدخل الحد الأدنى لـ TT</translation>
    </message>
    <message>
        <source>请输入TT上限</source>
        <translation>أدخل الحد الأعلى لـ TT</translation>
    </message>
    <message>
        <source>请输入ACT下限</source>
        <translation>أدخل الحد الأدنى لـ ACT</translation>
    </message>
    <message>
        <source>请输入ACT上限</source>
        <translation>أدخل الحد الأعلى لـ ACT</translation>
    </message>
    <message>
        <source>质控品批号不存在</source>
        <translation>رقم تشغيلة QC غير موجود.</translation>
    </message>
    <message>
        <source>质控品水平和批次不一致</source>
        <translation>مستوى QC لا يطابق التشغيلة.</translation>
    </message>
    <message>
        <source>FIB上下限必须为非负整数</source>
        <translation>يجب أن يكون الحدان الأعلى والأدنى لـ FIB عددين صحيحين غير سالبين.</translation>
    </message>
    <message>
        <source>FIB上下限最多保留两位小数</source>
        <translation>يُسمح بمنزلتين عشريتين كحد أقصى في حدَّي FIB الأعلى والأدنى.</translation>
    </message>
</context>
<context>
    <name>QCQueryWidget</name>
    <message>
        <source>查询</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>البند</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>وقت البدء</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>وقت الانتهاء</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>لوحة التخثر 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>لوحة التخثر 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>لوحة التخثر 4</translation>
    </message>
</context>
<context>
    <name>QCResultDetailWidget</name>
    <message>
        <source>质控结果</source>
        <translation>نتيجة QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>البند</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>رقم تشغيلة QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>رقم تشغيلة البطاقة</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>وقت الفحص</translation>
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
        <translation>نموذج</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>أدخل بطاقة فحص.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>هل تريد بالتأكيد إلغاء الفحص؟</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>QCTestResultWidget</name>
    <message>
        <source>质控结果</source>
        <translation>نتيجة QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>البند</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>رقم تشغيلة QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>رقم تشغيلة البطاقة</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>وقت الفحص</translation>
    </message>
</context>
<context>
    <name>QCTestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>جارٍ الفحص</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>الفحص السابق لم ينتهِ بعد، أعد المحاولة لاحقًا</translation>
    </message>
</context>
<context>
    <name>QCqueryResultsWidget</name>
    <message>
        <source>查询</source>
        <translation>بحث</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>国际日期变更线西</source>
        <translation>غرب خط التاريخ الدولي</translation>
    </message>
    <message>
        <source>中途岛，萨摩亚群岛</source>
        <translation>جزيرة ميدواي، جزر ساموا</translation>
    </message>
    <message>
        <source>夏威夷</source>
        <translation>هاواي</translation>
    </message>
    <message>
        <source>阿拉斯加</source>
        <translation>ألاسكا</translation>
    </message>
    <message>
        <source>太平洋时间(美国和加拿大)，蒂华纳</source>
        <translation>توقيت المحيط الهادئ (الولايات المتحدة وكندا)، تيخوانا</translation>
    </message>
    <message>
        <source>山地时间(美国和加拿大)</source>
        <translation>التوقيت الجبلي (الولايات المتحدة وكندا)</translation>
    </message>
    <message>
        <source>中部时间(美国和加拿大)，墨西哥城</source>
        <translation>التوقيت المركزي (الولايات المتحدة وكندا)، مكسيكو سيتي</translation>
    </message>
    <message>
        <source>东部时间(美国和加拿大)，波哥大，利马</source>
        <translation>التوقيت الشرقي (الولايات المتحدة وكندا)، بوغوتا، ليما</translation>
    </message>
    <message>
        <source>大西洋时间(加拿大)，加拉加斯，拉巴斯</source>
        <translation>توقيت الأطلسي (كندا)، كاراكاس، لاباز</translation>
    </message>
    <message>
        <source>纽芬兰</source>
        <translation>نيوفاوندلاند</translation>
    </message>
    <message>
        <source>巴西利亚，布宜诺斯艾利斯，乔治敦</source>
        <translation>برازيليا، بوينس آيرس، جورج تاون</translation>
    </message>
    <message>
        <source>中大西洋</source>
        <translation>وسط الأطلسي</translation>
    </message>
    <message>
        <source>亚速尔群岛，佛得角群岛</source>
        <translation>جزر الأزور، جزر الرأس الأخضر</translation>
    </message>
    <message>
        <source>都柏林，爱丁堡，伦敦，里斯本</source>
        <translation>دبلن، إدنبرة، لندن، لشبونة</translation>
    </message>
    <message>
        <source>阿姆斯特丹，柏林，罗马，巴黎，马德里</source>
        <translation>أمستردام، برلين، روما، باريس، مدريد</translation>
    </message>
    <message>
        <source>雅典，伊斯坦布尔，开罗，赫尔辛基</source>
        <translation>أثينا، إسطنبول، القاهرة، هلسنكي</translation>
    </message>
    <message>
        <source>莫斯科，圣彼得堡，内罗毕，科威特，利雅得</source>
        <translation>موسكو، سانت بطرسبرغ، نيروبي، الكويت، الرياض</translation>
    </message>
    <message>
        <source>德黑兰</source>
        <translation>طهران</translation>
    </message>
    <message>
        <source>阿布扎比，巴库，马斯喀特，第比利斯</source>
        <translation>أبوظبي، باكو، مسقط، تبليسي</translation>
    </message>
    <message>
        <source>喀布尔</source>
        <translation>كابول</translation>
    </message>
    <message>
        <source>伊斯兰堡，卡拉奇，塔什干</source>
        <translation>إسلام آباد، كراتشي، طشقند</translation>
    </message>
    <message>
        <source>钦奈，加尔各答，孟买，新德里</source>
        <translation>تشيناي، كولكاتا، مومباي، نيودلهي</translation>
    </message>
    <message>
        <source>加德满都</source>
        <translation>كاتماندو</translation>
    </message>
    <message>
        <source>阿拉木图，达卡，新西伯利亚</source>
        <translation>ألماتي، دكا، نوفوسيبيرسك</translation>
    </message>
    <message>
        <source>仰光</source>
        <translation>يانغون</translation>
    </message>
    <message>
        <source>曼谷，河内，雅加达</source>
        <translation>بانكوك، هانوي، جاكرتا</translation>
    </message>
    <message>
        <source>北京，重庆，香港特别行政区，乌鲁木齐</source>
        <translation>بكين، تشونغتشينغ، منطقة هونغ كونغ الإدارية الخاصة، أورومتشي</translation>
    </message>
    <message>
        <source>东京，首尔，大阪，札幌，雅库茨克</source>
        <translation>طوكيو، سول، أوساكا، سابورو، ياكوتسك</translation>
    </message>
    <message>
        <source>阿德莱德，达尔文</source>
        <translation>أديلايد، داروين</translation>
    </message>
    <message>
        <source>堪培拉，关岛，墨尔本，悉尼，海参崴</source>
        <translation>كانبرا، غوام، ملبورن، سيدني، فلاديفوستوك</translation>
    </message>
    <message>
        <source>马加丹，所罗门群岛，新喀里多尼亚</source>
        <translation>ماغادان، جزر سليمان، كاليدونيا الجديدة</translation>
    </message>
    <message>
        <source>奥克兰，惠灵顿，斐济，马绍尔群岛</source>
        <translation>أوكلاند، ويلينغتون، فيجي، جزر مارشال</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>测试已结束，请及时拔卡</source>
        <translation>انتهى الفحص، يُرجى سحب البطاقة فورًا.</translation>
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
        <translation>فصيلة A</translation>
    </message>
    <message>
        <source>B型</source>
        <translation>فصيلة B</translation>
    </message>
    <message>
        <source>AB型</source>
        <translation>فصيلة AB</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>غير صالح</translation>
    </message>
    <message>
        <source>仪器重启中，请稍侯...</source>
        <translation>جارٍ إعادة التشغيل…</translation>
    </message>
    <message>
        <source>泵组件电压异常</source>
        <translation>خلل في جهد المضخة</translation>
    </message>
    <message>
        <source>光学组件采样差值异常</source>
        <translation>فرق القياس البصري خارج النطاق</translation>
    </message>
    <message>
        <source>开机压力异常</source>
        <translation>خلل في الضغط عند التشغيل</translation>
    </message>
    <message>
        <source>内置二维码解码错误</source>
        <translation>تعذر فك ترميز الرمز المدمج</translation>
    </message>
    <message>
        <source>上下位机通讯异常</source>
        <translation>فشل الاتصال بلوحة التحكم</translation>
    </message>
    <message>
        <source>状态灯通讯异常</source>
        <translation>فشل الاتصال بمصباح الحالة</translation>
    </message>
    <message>
        <source>加热组件获取温度超出范围</source>
        <translation>حرارة السخان خارج النطاق</translation>
    </message>
    <message>
        <source>读取环境参数错误</source>
        <translation>خطأ في قراءة القيم البيئية</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>كلب</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>قط</translation>
    </message>
    <message>
        <source>马</source>
        <translation>حصان</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>أخرى</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>犬</source>
        <translation>كلب</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>ذكر</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>أنثى</translation>
    </message>
    <message>
        <source>已绝育</source>
        <translation>معقّم</translation>
    </message>
    <message>
        <source>雄性(已绝育)</source>
        <translation>ذكر (مخصي)</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>أنثى (معقّمة)</translation>
    </message>
    <message>
        <source>活化部分凝血活酶时间</source>
        <translation>زمن الثرومبوبلاستين الجزئي المنشّط</translation>
    </message>
    <message>
        <source>凝血酶原时间</source>
        <translation>زمن البروثرومبين</translation>
    </message>
    <message>
        <source>纤维蛋白原</source>
        <translation>الفيبرينوجين</translation>
    </message>
    <message>
        <source>凝血酶时间</source>
        <translation>زمن الثرومبين</translation>
    </message>
    <message>
        <source>活化凝血时间</source>
        <translation>زمن التخثر المنشّط</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>غير طبيعي</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>جارٍ التهيئة…</translation>
    </message>
    <message>
        <source>attending</source>
        <translation>attending</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>الطبيب المعالج</translation>
    </message>
    <message>
        <source>laboratory</source>
        <translation>laboratory</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>طبيب المختبر</translation>
    </message>
    <message>
        <source>数据加密密钥文件缺失或无法读取</source>
        <translation>ملف مفتاح التشفير مفقود أو تتعذر قراءته</translation>
    </message>
    <message>
        <source>凝血平台</source>
        <translation>منصة التخثر</translation>
    </message>
    <message>
        <source>抗凝全血</source>
        <translation>دم كامل بمانع تخثر</translation>
    </message>
    <message>
        <source>新鲜全血</source>
        <translation>دم كامل طازج</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>بلازما</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>مصل</translation>
    </message>
    <message>
        <source>故障编号</source>
        <translation>رمز العطل</translation>
    </message>
    <message>
        <source>故障描述</source>
        <translation>وصف العطل</translation>
    </message>
    <message>
        <source>触发时间</source>
        <translation>وقت الحدوث</translation>
    </message>
    <message>
        <source>仪器发生故障,请重启仪器清除故障?</source>
        <translation>حدث عطل في الجهاز. هل تريد إعادة تشغيله لإزالة العطل؟</translation>
    </message>
    <message>
        <source>自检卡压力值异常</source>
        <translation>ضغط بطاقة الاختبار الذاتي غير طبيعي</translation>
    </message>
    <message>
        <source>自检卡反射值超出范围</source>
        <translation>انعكاسية بطاقة الاختبار الذاتي خارج النطاق</translation>
    </message>
    <message>
        <source>自检卡二维码解析错误</source>
        <translation>تعذرت قراءة رمز بطاقة الاختبار الذاتي</translation>
    </message>
    <message>
        <source>加热组件温升异常</source>
        <translation>ارتفاع حرارة السخان غير طبيعي</translation>
    </message>
    <message>
        <source>确定要取消自检测试</source>
        <translation>هل تريد إلغاء الاختبار الذاتي؟</translation>
    </message>
    <message>
        <source>请拔出自检卡</source>
        <translation>يُرجى سحب بطاقة الاختبار الذاتي</translation>
    </message>
    <message>
        <source>此卡为检测卡,请插入自检卡</source>
        <translation>هذه بطاقة فحص، يُرجى إدخال بطاقة الاختبار الذاتي</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>هل تريد إلغاء الفحص؟</translation>
    </message>
    <message>
        <source>插卡自检</source>
        <translation>بالبطاقة</translation>
    </message>
    <message>
        <source>开机自检</source>
        <translation>عند التشغيل</translation>
    </message>
    <message>
        <source>测试自检</source>
        <translation>أثناء الفحص</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>ناجح</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>فاشل</translation>
    </message>
    <message>
        <source>检测卡校验失败
请拔卡重试或更换检测卡</source>
        <translation>فشل التحقق من البطاقة
اسحب البطاقة وأعد المحاولة أو استخدم بطاقة أخرى</translation>
    </message>
    <message>
        <source>此检测卡已使用或流道压力异常
 请拔卡重试或更换检测卡</source>
        <translation>البطاقة مستخدمة أو ضغط القناة غير طبيعي
اسحب البطاقة وأعد المحاولة أو استخدم بطاقة أخرى</translation>
    </message>
    <message>
        <source>检测卡反射率超出范围
 请拔卡重试或更换检测卡</source>
        <translation>انعكاسية البطاقة خارج النطاق
اسحب البطاقة وأعد المحاولة أو استخدم بطاقة أخرى</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>لوحة التخثر 4</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>لوحة التخثر 2</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>لوحة التخثر 1</translation>
    </message>
    <message>
        <source>算法错误</source>
        <translation>خطأ في الخوارزمية</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>البند</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>النتيجة</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>المدى المرجعي</translation>
    </message>
    <message>
        <source>请拔出无效的检测卡</source>
        <translation>اسحب بطاقة الفحص غير الصالحة</translation>
    </message>
    <message>
        <source>泵组件实时电压异常</source>
        <translation>خلل في جهد المضخة أثناء الفحص</translation>
    </message>
    <message>
        <source>光学组件实时采样异常</source>
        <translation>خلل في القياس البصري أثناء الفحص</translation>
    </message>
    <message>
        <source>压力实时读取异常</source>
        <translation>خلل في قراءة الضغط أثناء الفحص</translation>
    </message>
    <message>
        <source>样本量不足</source>
        <translation>كمية العينة غير كافية</translation>
    </message>
    <message>
        <source>样本量过多</source>
        <translation>كمية العينة زائدة</translation>
    </message>
    <message>
        <source>此检测卡已使用过</source>
        <translation>بطاقة الفحص هذه مستخدمة من قبل</translation>
    </message>
    <message>
        <source>样本已凝固或HCT值超出范围</source>
        <translation>العينة متخثرة أو قيمة HCT خارج النطاق</translation>
    </message>
    <message>
        <source>仪器测试过程中检测卡被拔出</source>
        <translation>سُحبت بطاقة الفحص أثناء الفحص</translation>
    </message>
    <message>
        <source>未检测到样本</source>
        <translation>لم تُكتشف أي عينة</translation>
    </message>
    <message>
        <source>检测卡漏气</source>
        <translation>تسرّب هواء من بطاقة الفحص</translation>
    </message>
    <message>
        <source>测试流道初始压力异常</source>
        <translation>الضغط الأولي لقناة الفحص غير طبيعي</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>تحديد فصيلة الدم</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>التفاصيل</translation>
    </message>
    <message>
        <source>上传LIS</source>
        <translation>رفع</translation>
    </message>
    <message>
        <source>选中检测数据后再删除</source>
        <translation>حدد بيانات الفحص قبل الحذف.</translation>
    </message>
    <message>
        <source>请确认是否删除</source>
        <translation>هل تريد تأكيد الحذف؟</translation>
    </message>
    <message>
        <source>先选择结果再查看详细信息</source>
        <translation>حدد نتيجة أولًا ثم اعرض التفاصيل.</translation>
    </message>
    <message>
        <source>先选择结果再上传</source>
        <translation>حدد النتائج قبل الرفع.</translation>
    </message>
    <message>
        <source>仪器未连接LIS</source>
        <translation>الجهاز غير متصل بـ LIS.</translation>
    </message>
    <message>
        <source>开始时间不能大于结束时间</source>
        <translation>يجب أن يكون وقت البدء قبل وقت الانتهاء.</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>رمز الخطأ:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>الرقم</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>وقت الفحص</translation>
    </message>
    <message>
        <source>质控结果</source>
        <translation>نتيجة QC</translation>
    </message>
    <message>
        <source>质控测试</source>
        <translation>فحص QC</translation>
    </message>
    <message>
        <source>上限值必须大于下限值</source>
        <translation>يجب أن يكون الحد الأعلى أكبر من الحد الأدنى.</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>النتيجة</translation>
    </message>
    <message>
        <source>质控范围</source>
        <translation>نطاق QC</translation>
    </message>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>اسحب البطاقة المستخدمة.</translation>
    </message>
    <message>
        <source>IP地址不合法;</source>
        <translation>عنوان IP غير صالح.</translation>
    </message>
    <message>
        <source>输入端口超出有效范围;</source>
        <translation>رقم المنفذ خارج النطاق الصالح.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>فشل الحفظ</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>تم حفظ الإعدادات.</translation>
    </message>
    <message>
        <source>确认不保存？</source>
        <translation>هل تريد المتابعة دون حفظ؟</translation>
    </message>
    <message>
        <source>猫血型检测</source>
        <translation>تحديد فصيلة دم القطط</translation>
    </message>
    <message>
        <source>犬血型检测</source>
        <translation>تحديد فصيلة دم الكلاب</translation>
    </message>
    <message>
        <source>(已保存)</source>
        <translation>(محفوظ)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>حفظ</translation>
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
        <translation>Ping(سلكي)</translation>
    </message>
    <message>
        <source>IP地址不合法</source>
        <translation>عنوان IP غير صالح.</translation>
    </message>
    <message>
        <source>端口超出5001~65535的范围</source>
        <translation>المنفذ خارج النطاق 5001~65535.</translation>
    </message>
    <message>
        <source>保存成功，请重启仪器</source>
        <translation>تم الحفظ، يُرجى إعادة تشغيل الجهاز.</translation>
    </message>
    <message>
        <source>保存成功,仪器将自动重启</source>
        <translation>تم الحفظ، سيُعاد تشغيل الجهاز تلقائيًا.</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>未获取到IP地址，是否保存</source>
        <translation>تعذر الحصول على عنوان IP، هل تريد الحفظ؟</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>تم الحفظ بنجاح.</translation>
    </message>
    <message>
        <source>网络参数设置失败</source>
        <translation>فشل ضبط إعدادات الشبكة.</translation>
    </message>
    <message>
        <source>是</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>否</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Wi-Fi密码错误，请重新输入</source>
        <translation>كلمة مرور Wi-Fi غير صحيحة، أعد إدخالها.</translation>
    </message>
    <message>
        <source>Wi-Fi名或密码错误，请重新输入</source>
        <translation>اسم Wi-Fi أو كلمة المرور غير صحيحة، أعد الإدخال.</translation>
    </message>
    <message>
        <source>无法连接Wi-Fi</source>
        <translation>تعذر الاتصال بشبكة Wi-Fi.</translation>
    </message>
    <message>
        <source>添加网络</source>
        <translation>إضافة شبكة</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>الاتصال بشبكة</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>تم الاتصال بنجاح.</translation>
    </message>
    <message>
        <source>连接失败,Wi-Fi无法连接</source>
        <translation>فشل الاتصال، تعذر الاتصال بشبكة Wi-Fi.</translation>
    </message>
    <message>
        <source>Wi-Fi已断开,请重新连接</source>
        <translation>انقطع اتصال Wi-Fi، يُرجى إعادة الاتصال.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>لم يُعثر على ذاكرة USB. أدخلها وأعد المحاولة.</translation>
    </message>
    <message>
        <source>导入数据不存在</source>
        <translation>بيانات الاستيراد غير موجودة.</translation>
    </message>
    <message>
        <source>仪器存储空间不足,导入失败</source>
        <translation>مساحة تخزين الجهاز غير كافية، فشل الاستيراد.</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>فشل الاستيراد.</translation>
    </message>
    <message>
        <source>数据库正忙,导入失败,请稍后重试</source>
        <translation>قاعدة البيانات مشغولة. فشل الاستيراد؛ يرجى المحاولة لاحقًا.</translation>
    </message>
    <message>
        <source>数据库文件无效,导入失败</source>
        <translation>ملف قاعدة البيانات غير صالح، فشل الاستيراد.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>تم الاستيراد بنجاح، سيُعاد تشغيل الجهاز.</translation>
    </message>
    <message>
        <source>LED校准失败,中途拔卡</source>
        <translation>فشلت معايرة LED، سُحبت البطاقة أثناء العملية</translation>
    </message>
    <message>
        <source>温度不稳定</source>
        <translation>درجة الحرارة غير مستقرة</translation>
    </message>
    <message>
        <source>LED值超出范围</source>
        <translation>قيمة LED خارج النطاق</translation>
    </message>
    <message>
        <source>打开工装串口失败</source>
        <translation>فشل فتح المنفذ التسلسلي لتجهيزة الاختبار</translation>
    </message>
    <message>
        <source>工装状态错误</source>
        <translation>خطأ في حالة تجهيزة الاختبار</translation>
    </message>
    <message>
        <source>校准超时</source>
        <translation>انتهت مهلة المعايرة</translation>
    </message>
    <message>
        <source>检测偏差过大</source>
        <translation>انحراف نتيجة الفحص كبير جدًا.</translation>
    </message>
    <message>
        <source>压力超出范围</source>
        <translation>الضغط خارج النطاق</translation>
    </message>
    <message>
        <source>温度超出范围</source>
        <translation>درجة الحرارة خارج النطاق</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>انتهت المهلة</translation>
    </message>
    <message>
        <source>压力振幅偏小</source>
        <translation>سعة تذبذب الضغط صغيرة جدًا</translation>
    </message>
    <message>
        <source>泵输出值偏大</source>
        <translation>خرج المضخة مرتفع جدًا</translation>
    </message>
    <message>
        <source>泵输出值偏小</source>
        <translation>خرج المضخة منخفض جدًا</translation>
    </message>
    <message>
        <source>无可用数据</source>
        <translation>لا توجد بيانات متاحة.</translation>
    </message>
    <message>
        <source>导出数据成功</source>
        <translation>تم التصدير بنجاح</translation>
    </message>
    <message>
        <source>数据导出失败</source>
        <translation>فشل التصدير.</translation>
    </message>
    <message>
        <source>正在升级，请稍侯...</source>
        <translation>جارٍ الترقية…</translation>
    </message>
    <message>
        <source>升级失败,请重试</source>
        <translation>فشلت الترقية، أعد المحاولة.</translation>
    </message>
    <message>
        <source>升级包错误</source>
        <translation>خطأ في ملف الترقية.</translation>
    </message>
    <message>
        <source>未发现升级文件</source>
        <translation>لم يُعثر على ملف الترقية.</translation>
    </message>
    <message>
        <source>仪器所有数据将被清除，是否继续？</source>
        <translation>ستُمسح جميع بيانات الجهاز، هل تريد المتابعة؟</translation>
    </message>
    <message>
        <source>仪器正在恢复出厂设备，请稍侯...</source>
        <translation>جارٍ استعادة ضبط المصنع…</translation>
    </message>
    <message>
        <source>确定需要屏幕校准</source>
        <translation>هل تريد معايرة الشاشة؟</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有定标，是否继续?</source>
        <translation>سيؤدي الاستيراد إلى استبدال المعايرة الحالية، هل تريد المتابعة؟</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有数据，是否继续?</source>
        <translation>سيؤدي الاستيراد إلى استبدال البيانات الحالية، هل تريد المتابعة؟</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>استيراد الإعداد</translation>
    </message>
    <message>
        <source>配置文件导入成功,仪器将自动重启</source>
        <translation>تم استيراد ملف الإعداد، سيُعاد تشغيل الجهاز تلقائيًا.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行温控测试</source>
        <translation>أدخل بطاقة فحص لإجراء اختبار الحرارة.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>جاهز</translation>
    </message>
    <message>
        <source>加热中...</source>
        <translation>جارٍ التسخين…</translation>
    </message>
    <message>
        <source>加热完成</source>
        <translation>اكتمل التسخين.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行检验</source>
        <translation>يُرجى إدخال بطاقة فحص قبل التحقق.</translation>
    </message>
    <message>
        <source>确定需要屏幕校准？</source>
        <translation>هل تريد معايرة الشاشة؟</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>ترقية</translation>
    </message>
    <message>
        <source>升级包异常,无法升级</source>
        <translation>ملف الترقية غير سليم، تتعذر الترقية.</translation>
    </message>
    <message>
        <source>升级成功，请点击确定按钮重启仪器</source>
        <translation>تمت الترقية بنجاح، اضغط «موافق» لإعادة تشغيل الجهاز.</translation>
    </message>
    <message>
        <source>未发现适用本机区域的升级文件</source>
        <translation>لم يُعثر على ملف ترقية مناسب لمنطقة هذا الجهاز.</translation>
    </message>
    <message>
        <source>升级包版本过低！</source>
        <translation>إصدار ملف الترقية قديم جدًا!</translation>
    </message>
    <message>
        <source>压缩包解析异常!</source>
        <translation>خطأ في ملف الترقية المضغوط!</translation>
    </message>
    <message>
        <source>输入密码错误</source>
        <translation>كلمة المرور غير صحيحة</translation>
    </message>
    <message>
        <source>U盘容量不足</source>
        <translation>مساحة ذاكرة USB غير كافية.</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>نوع الحيوان</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>الحد الأدنى</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>الحد الأعلى</translation>
    </message>
    <message>
        <source>下限或上限输入不能为空</source>
        <translation>لا يمكن ترك الحد الأدنى أو الأعلى فارغًا.</translation>
    </message>
    <message>
        <source>下限不能大于或等于上限</source>
        <translation>يجب أن يكون الحد الأعلى أكبر من الحد الأدنى.</translation>
    </message>
    <message>
        <source>下限不能小于XX</source>
        <translation>لا يمكن أن يكون الحد الأدنى أقل من XX.</translation>
    </message>
    <message>
        <source>上限不能大于XX</source>
        <translation>لا يمكن أن يكون الحد الأعلى أكبر من XX.</translation>
    </message>
    <message>
        <source>恢复出厂设置失败</source>
        <translation>فشل ضبط المصنع</translation>
    </message>
    <message>
        <source>板卡保存的参数未知</source>
        <translation>القيم المحفوظة في لوحة التحكم غير معروفة</translation>
    </message>
    <message>
        <source>板卡已重启，请重新进行此项</source>
        <translation>أُعيد تشغيل لوحة التحكم. يُرجى إجراء هذه الخطوة مرة أخرى.</translation>
    </message>
    <message>
        <source>时间设置失败,其他设置已保存</source>
        <translation>تعذّر ضبط الوقت، وتم حفظ الإعدادات الأخرى.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，未能清除的文件或文件夹：XX</source>
        <translation>لم تكتمل إعادة ضبط المصنع. الملفات أو المجلدات التي لم تُمسح: XX</translation>
    </message>
    <message>
        <source>上次升级未能完成，后续升级无法安装，请联系客服</source>
        <translation>تعذّر إكمال الترقية الأخيرة. لا يمكن تثبيت أي ترقية أخرى. يرجى الاتصال بخدمة العملاء.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除</source>
        <translation>لم تكتمل إعادة ضبط المصنع. لم تُمسح السجلات القديمة في قاعدة البيانات</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除，未能清除的文件或文件夹：XX</source>
        <translation>لم تكتمل إعادة ضبط المصنع. لم تُمسح السجلات القديمة في قاعدة البيانات. الملفات أو المجلدات التي لم تُمسح: XX</translation>
    </message>
    <message>
        <source>上次升级尚未完成，请重启仪器后再升级</source>
        <translation>لم تكتمل الترقية الأخيرة بعد. أعد تشغيل الجهاز قبل الترقية مرة أخرى.</translation>
    </message>
    <message>
        <source>板卡重启后未恢复连接</source>
        <translation>لم تعد لوحة التحكم إلى العمل بعد إعادة تشغيلها.</translation>
    </message>
    <message>
        <source>板卡正在使用的参数未知，请重启仪器后再进行测试</source>
        <translation>القيم التي تستخدمها لوحة التحكم غير معروفة. أعد تشغيل الجهاز قبل إجراء أي اختبار.</translation>
    </message>
    <message>
        <source>正在测试，板卡未能重启，请在测试结束后重新进行此项</source>
        <translation>الفحص قيد التشغيل، ولم يُعَد تشغيل لوحة التحكم. يُرجى إجراء هذه الخطوة مرة أخرى بعد انتهاء الفحص.</translation>
    </message>
</context>
<context>
    <name>QrcodeChkWidget</name>
    <message>
        <source>左偏</source>
        <translation>انحراف لليسار</translation>
    </message>
    <message>
        <source>右偏</source>
        <translation>انحراف لليمين</translation>
    </message>
    <message>
        <source>上偏</source>
        <translation>انحراف للأعلى</translation>
    </message>
    <message>
        <source>下偏</source>
        <translation>انحراف للأسفل</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>قياسي</translation>
    </message>
    <message>
        <source>低密度</source>
        <translation>كثافة منخفضة</translation>
    </message>
    <message>
        <source>高密度</source>
        <translation>كثافة عالية</translation>
    </message>
    <message>
        <source>大尺寸</source>
        <translation>حجم كبير</translation>
    </message>
    <message>
        <source>超大尺寸</source>
        <translation>حجم كبير جدًا</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
</context>
<context>
    <name>QueryWidget</name>
    <message>
        <source>血型检测</source>
        <translation>تحديد فصيلة الدم</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>نوع الحيوان</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>رقم العينة</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>بند الفحص</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>وقت البدء</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>وقت الانتهاء</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>قط</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>كلب</translation>
    </message>
    <message>
        <source>马</source>
        <translation>حصان</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>أخرى</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>لوحة التخثر 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>لوحة التخثر 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>لوحة التخثر 4</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>RNDWidget</name>
    <message>
        <source>数据错误</source>
        <translation>خطأ في البيانات</translation>
    </message>
    <message>
        <source>临时设置</source>
        <translation>إعدادات مؤقتة</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>إيقاف الكاميرا</translation>
    </message>
    <message>
        <source>显示小版本号</source>
        <translation>عرض رقم الإصدار الفرعي</translation>
    </message>
    <message>
        <source>显示夏令时标志</source>
        <translation>عرض علامة التوقيت الصيفي</translation>
    </message>
    <message>
        <source>震荡算法</source>
        <translation>خوارزمية التذبذب</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>جاهز</translation>
    </message>
    <message>
        <source>原始算法模拟</source>
        <translation>محاكاة بالبيانات الخام</translation>
    </message>
    <message>
        <source>模拟采样</source>
        <translation>محاكاة القياس</translation>
    </message>
    <message>
        <source>后级处理算法</source>
        <translation>المعالجة اللاحقة</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>رمز QR</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>动物类型</source>
        <translation>نوع الحيوان</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>قط</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>كلب</translation>
    </message>
    <message>
        <source>马</source>
        <translation>حصان</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>أخرى</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>البند</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>النتيجة</translation>
    </message>
    <message>
        <source>游标</source>
        <translation>المؤشر</translation>
    </message>
    <message>
        <source>后级算法模拟</source>
        <translation>محاكاة المعالجة اللاحقة</translation>
    </message>
    <message>
        <source>正在测试，请稍后再试</source>
        <translation>الفحص قيد التشغيل، أعد المحاولة لاحقًا.</translation>
    </message>
    <message>
        <source>无法找到U盘</source>
        <translation>لم يُعثر على ذاكرة USB. أدخلها وأعد المحاولة.</translation>
    </message>
    <message>
        <source>没有可计算的csv文件</source>
        <translation>لا يوجد ملف CSV للحساب.</translation>
    </message>
    <message>
        <source>请输入二维码</source>
        <translation>أدخل رمز QR.</translation>
    </message>
    <message>
        <source>解析二维码错误</source>
        <translation>خطأ في تحليل رمز QR</translation>
    </message>
    <message>
        <source>输入值无效</source>
        <translation>قيمة الإدخال غير صالحة</translation>
    </message>
    <message>
        <source>计算游标失败</source>
        <translation>فشل حساب المؤشر</translation>
    </message>
    <message>
        <source>正在检卡...</source>
        <translation>جارٍ التحقق من البطاقة…</translation>
    </message>
    <message>
        <source>正在读取模拟采样数据...</source>
        <translation>جارٍ قراءة بيانات محاكاة القياس…</translation>
    </message>
    <message>
        <source>模拟采样发送中</source>
        <translation>جارٍ إرسال بيانات محاكاة القياس…</translation>
    </message>
    <message>
        <source>没有找到模拟采样CSV文件</source>
        <translation>لم يُعثر على ملف CSV لمحاكاة القياس.</translation>
    </message>
    <message>
        <source>无法打开模拟采样CSV文件</source>
        <translation>تعذر فتح ملف CSV لمحاكاة القياس.</translation>
    </message>
    <message>
        <source>模拟采样CSV文件未打开</source>
        <translation>ملف CSV لمحاكاة القياس غير مفتوح.</translation>
    </message>
    <message>
        <source>正在保存模拟采样数据...</source>
        <translation>جارٍ حفظ بيانات محاكاة القياس…</translation>
    </message>
    <message>
        <source>模拟采样发送完成</source>
        <translation>تم إرسال بيانات محاكاة القياس.</translation>
    </message>
    <message>
        <source>模拟采样发送完成，保存失败</source>
        <translation>تم إرسال بيانات محاكاة القياس، لكن فشل الحفظ.</translation>
    </message>
    <message>
        <source>没有真实采样数据</source>
        <translation>لا توجد بيانات قياس حقيقية.</translation>
    </message>
    <message>
        <source>无法创建模拟采样数据目录</source>
        <translation>تعذر إنشاء مجلد بيانات محاكاة القياس.</translation>
    </message>
    <message>
        <source>保存模拟采样数据失败</source>
        <translation>فشل حفظ بيانات محاكاة القياس.</translation>
    </message>
</context>
<context>
    <name>ResultTableWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>按键1</source>
        <translation>الزر 1</translation>
    </message>
    <message>
        <source>按键2</source>
        <translation>الزر 2</translation>
    </message>
    <message>
        <source>按键3</source>
        <translation>الزر 3</translation>
    </message>
    <message>
        <source>按键4</source>
        <translation>الزر 4</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>رقم العينة</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>بند الفحص</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>النتيجة</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>وقت الفحص</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>تحديد فصيلة الدم</translation>
    </message>
</context>
<context>
    <name>ResultWarningDlg</name>
    <message>
        <source>检测结果超过检测上/下限，请及时关注动物状态！</source>
        <translation>نتيجة الفحص تتجاوز الحد الأعلى/الأدنى للقياس، يُرجى مراقبة حالة الحيوان عن كثب!</translation>
    </message>
    <message>
        <source>注：以下情况也可能导致结果超过检测上/下限</source>
        <translation>ملاحظة: قد تؤدي الحالات التالية أيضًا إلى تجاوز النتيجة حدود القياس</translation>
    </message>
    <message>
        <source>1、样本中有气泡或少量凝块；</source>
        <translation>1. وجود فقاعات أو جلطات صغيرة في العينة؛</translation>
    </message>
    <message>
        <source>2、检测卡与样本类型不匹配；</source>
        <translation>2. عدم تطابق بطاقة الفحص مع نوع العينة؛</translation>
    </message>
    <message>
        <source>3、抗凝血未按比例制备或充分混匀.</source>
        <translation>3. عدم تحضير الدم المعالج بمانع التخثر بالنسبة الصحيحة أو عدم خلطه جيدًا.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>ScreenCaliWidget</name>
    <message>
        <source>屏幕校准</source>
        <translation>معايرة الشاشة</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>SelectLanWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
</context>
<context>
    <name>SelfCheckFaultWidget</name>
    <message>
        <source>故障信息</source>
        <translation>معلومات العطل</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>مسح</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardDialog</name>
    <message>
        <source>二维码扫描失败。</source>
        <translation>فشل مسح الرمز.</translation>
    </message>
    <message>
        <source>1.请先检查自检卡是否插入</source>
        <translation>1. تحقق أولًا من إدخال بطاقة الاختبار الذاتي</translation>
    </message>
    <message>
        <source>2.如果自检卡已插入，点击“继续”</source>
        <translation>2. إذا كانت بطاقة الاختبار الذاتي مُدخلة، اضغط «متابعة»</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>متابعة</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardWidget</name>
    <message>
        <source>请插入自检卡</source>
        <translation>يُرجى إدخال بطاقة الاختبار الذاتي</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>SelfCheckResultWidget</name>
    <message>
        <source>自检</source>
        <translation>الاختبار الذاتي</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>仪器自检</source>
        <translation>الاختبار الذاتي</translation>
    </message>
</context>
<context>
    <name>SelfCheckingWidget</name>
    <message>
        <source>仪器自检</source>
        <translation>الاختبار الذاتي للجهاز</translation>
    </message>
    <message>
        <source>插卡模块自检</source>
        <translation>منفذ البطاقة</translation>
    </message>
    <message>
        <source>摄像头自检</source>
        <translation>الكاميرا</translation>
    </message>
    <message>
        <source>加热模块自检</source>
        <translation>السخان</translation>
    </message>
    <message>
        <source>光学模块自检</source>
        <translation>البصريات</translation>
    </message>
    <message>
        <source>泵模块自检</source>
        <translation>المضخة</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>网络设置</source>
        <translation>الشبكة</translation>
    </message>
    <message>
        <source>Plexa设置</source>
        <translation>Plexa</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>إعدادات LIS</translation>
    </message>
    <message>
        <source>日常维护</source>
        <translation>الصيانة</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>صيانة متقدمة</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>النظام</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>التفضيلات</translation>
    </message>
    <message>
        <source>关于信息</source>
        <translation>حول</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>إيقاف التشغيل</translation>
    </message>
    <message>
        <source>确定要关机？</source>
        <translation>هل تريد إيقاف التشغيل؟</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>StartDtSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>设置日期和时间</source>
        <translation>ضبط التاريخ والوقت</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>السابق</translation>
    </message>
    <message>
        <source>自动同步时间</source>
        <translation>مزامنة الوقت تلقائيًا</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>المنطقة الزمنية</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>التنسيق</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>الوقت</translation>
    </message>
</context>
<context>
    <name>StartLanSetting</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>请选择一种语言</source>
        <translation>يُرجى اختيار اللغة</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>التالي</translation>
    </message>
</context>
<context>
    <name>StartMainWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
</context>
<context>
    <name>StartNetworkWiget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>الاتصال بالشبكة</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>تشغيل Wi-Fi</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>اتصال تلقائي</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>الشبكات المتاحة</translation>
    </message>
    <message>
        <source>先连接网络再进行下一步</source>
        <translation>اتصل بالشبكة أولًا ثم انتقل إلى الخطوة التالية</translation>
    </message>
</context>
<context>
    <name>StatusButton</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
</context>
<context>
    <name>SystemSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>النظام</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>إعدادات اللغة</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>المنطقة الزمنية</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <source>显示亮度</source>
        <translation>سطوع الشاشة</translation>
    </message>
    <message>
        <source>提示音量</source>
        <translation>صوت التنبيه</translation>
    </message>
    <message>
        <source>加样音量</source>
        <translation>صوت إضافة العينة</translation>
    </message>
    <message>
        <source>键盘音量</source>
        <translation>صوت لوحة المفاتيح</translation>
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
        <translation>الفحص</translation>
    </message>
    <message>
        <source>回顾</source>
        <translation>المراجعة</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>الإعدادات</translation>
    </message>
</context>
<context>
    <name>TestErrorDetailWidget</name>
    <message>
        <source>检测异常</source>
        <translation>خطأ في الفحص</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>رمز الخطأ:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>TestErrorWidget</name>
    <message>
        <source>检测异常</source>
        <translation>خطأ في الفحص</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>رمز الخطأ:</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>خطأ غير معروف</translation>
    </message>
</context>
<context>
    <name>TestResultDetailWidget</name>
    <message>
        <source>检测结果</source>
        <translation>النتيجة</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>بند الفحص</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>نوع العينة</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>رقم العينة</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>اسم الحيوان</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>نوع الحيوان</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>رقم تشغيلة البطاقة</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>وقت الفحص</translation>
    </message>
    <message>
        <source>血型结果</source>
        <translation>نتيجة الفصيلة</translation>
    </message>
    <message>
        <source>结果解析</source>
        <translation>تفسير النتيجة</translation>
    </message>
    <message>
        <source>临床意义</source>
        <translation>الأهمية السريرية</translation>
    </message>
    <message>
        <source>注意：检测结果超限，请结合临床症状判断或复检</source>
        <translation>ملاحظة: نتيجة الفحص خارج النطاق، يُرجى التقييم مع الأعراض السريرية أو إعادة الفحص.</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>تحديد فصيلة الدم</translation>
    </message>
    <message>
        <source>该样本检测结果为</source>
        <translation>نتيجة فحص هذه العينة: </translation>
    </message>
    <message>
        <source>鉴定血型，保障输血安全与配种安全，建立供血库。</source>
        <translation>تحديد فصيلة الدم لضمان سلامة نقل الدم والتزاوج، وإنشاء بنك للمتبرعين بالدم.</translation>
    </message>
    <message>
        <source>该样本检测结果无效。</source>
        <translation>نتيجة فحص هذه العينة غير صالحة.</translation>
    </message>
    <message>
        <source>请按检测要求重新检测。</source>
        <translation>يُرجى إعادة الفحص وفق متطلبات الفحص.</translation>
    </message>
    <message>
        <source>检测结果供临床参考，请结合临床情况综合评估。</source>
        <translation>نتائج الفحص للاسترشاد السريري، يُرجى تقييمها في ضوء الحالة السريرية.</translation>
    </message>
    <message>
        <source>低</source>
        <translation>منخفض</translation>
    </message>
    <message>
        <source>中</source>
        <translation>طبيعي</translation>
    </message>
    <message>
        <source>高</source>
        <translation>مرتفع</translation>
    </message>
</context>
<context>
    <name>TestResultWidget</name>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>يُرجى سحب بطاقة الفحص المستخدمة</translation>
    </message>
</context>
<context>
    <name>TestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>جارٍ الفحص</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>العد التنازلي</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>الفحص السابق لم ينتهِ بعد، أعد المحاولة لاحقًا</translation>
    </message>
    <message>
        <source>血型检测启动失败，请确认定位图及算法配置</source>
        <translation>تعذر بدء تحديد فصيلة الدم، تحقق من صورة تحديد الموضع وإعداد الخوارزمية</translation>
    </message>
    <message>
        <source>血型检测结果保存失败</source>
        <translation>لم تُحفظ نتيجة تحديد فصيلة الدم</translation>
    </message>
</context>
<context>
    <name>TimeWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
</context>
<context>
    <name>TouchTest</name>
    <message>
        <source>TouchTest</source>
        <translation>اختبار اللمس</translation>
    </message>
</context>
<context>
    <name>VersionInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>معلومات الإصدار</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>إصدار البرنامج</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>إصدار الجهاز</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>SN</translation>
    </message>
    <message>
        <source>正在查找升级包,请稍候...</source>
        <translation>جارٍ البحث عن حزمة الترقية…</translation>
    </message>
    <message>
        <source>正在解压升级包,请稍候...</source>
        <translation>جارٍ فك ضغط حزمة الترقية…</translation>
    </message>
</context>
<context>
    <name>WarningLabel</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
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
        <translation>تفعيل/إخفاء Wi-Fi</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>تفعيل</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>إخفاء</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>WiredNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>التفاصيل</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>الخاصية</translation>
    </message>
    <message>
        <source>值</source>
        <translation>القيمة</translation>
    </message>
    <message>
        <source>已启用DHCP</source>
        <translation>تفعيل DHCP</translation>
    </message>
    <message>
        <source>物理地址</source>
        <translation>العنوان الفعلي</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>عنوان IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>قناع الشبكة الفرعية</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>البوابة الافتراضية</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>WiredNetworkWidget</name>
    <message>
        <source>网络设置</source>
        <translation>الشبكة</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>نوع الشبكة</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>سلكي</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>لاسلكي</translation>
    </message>
    <message>
        <source>如果网络支持此设置，则可以获取自动指派的IP设置，否则，您需要从网络系统管理员处获得适当的IP地址</source>
        <translation>يمكنك الحصول على إعدادات IP المعيّنة تلقائيًا إذا كانت الشبكة تدعم ذلك، وإلا فاطلب إعدادات IP المناسبة من مسؤول الشبكة.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>يدوي</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>عنوان IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>أدخل عنوان IP.</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>قناع الشبكة الفرعية</translation>
    </message>
    <message>
        <source>请输入子网掩码</source>
        <translation>أدخل قناع الشبكة الفرعية.</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>البوابة الافتراضية</translation>
    </message>
    <message>
        <source>自动获得DNS服务器地址</source>
        <translation>الحصول على عنوان خادم DNS تلقائيًا</translation>
    </message>
    <message>
        <source>使用下面的DNS服务器地址</source>
        <translation>استخدام عناوين خادم DNS التالية</translation>
    </message>
    <message>
        <source>首选DNS服务器</source>
        <translation>خادم DNS المفضل</translation>
    </message>
    <message>
        <source>备用DNS服务器</source>
        <translation>خادم DNS البديل</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>التفاصيل</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>التفاصيل</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>الخاصية</translation>
    </message>
    <message>
        <source>值</source>
        <translation>القيمة</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>عنوان IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>قناع الشبكة الفرعية</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>البوابة الافتراضية</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkWidget</name>
    <message>
        <source>网络设置</source>
        <translation>الشبكة</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>نوع الشبكة</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>سلكي</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>لاسلكي</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>تشغيل Wi-Fi</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>اتصال تلقائي</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>الشبكات المتاحة</translation>
    </message>
</context>
<context>
    <name>_4GWidget</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>ICCID:</source>
        <translation>ICCID:</translation>
    </message>
    <message>
        <source>获取ICCID</source>
        <translation>قراءة ICCID</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>الحالة:</translation>
    </message>
    <message>
        <source>获取状态</source>
        <translation>قراءة الحالة</translation>
    </message>
    <message>
        <source>信号强度:</source>
        <translation>قوة الإشارة:</translation>
    </message>
    <message>
        <source>获取信号强度</source>
        <translation>قراءة الإشارة</translation>
    </message>
</context>
</TS>
