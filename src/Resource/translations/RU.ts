<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="zh_CN">
<context>
    <name>AboutInformationWidget</name>
    <message>
        <source>关于信息</source>
        <translation>О приборе</translation>
    </message>
    <message>
        <source>仪器名称</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>四通道全自动凝血分析仪 </source>
        <translation>Автоматический коагулометр</translation>
    </message>
    <message>
        <source>仪器类型</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>4G库版本</source>
        <translation>Версия библ. 4G</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Версия прошивки</translation>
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
        <translation>Назад</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Начать тест</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Время внесения образца истекло. Извлеките картридж и повторите или замените его</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Осталось</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Добавьте цельную кровь до метки пробирки с антикоагулянтом и перемешайте, переворачивая пробирку</translation>
    </message>
    <message>
        <source>②请加入100μL全血样本</source>
        <translation>② Внесите 100 μL цельной крови</translation>
    </message>
    <message>
        <source>①采集静脉血 ≥600 μL，并于 30 s 内转移 500 μL 至配备的 EDTA-K2 抗凝采血管中，随即上下颠倒混匀 10 次。</source>
        <translation>① Возьмите не менее 600 μL венозной крови и в течение 30 s перенесите 500 μL в прилагаемую пробирку с EDTA-K2, затем 10 раз переверните ее для перемешивания.</translation>
    </message>
    <message>
        <source>②使用移液器吸取 100 μL 抗凝血加入到稀释液中，上下颠倒混匀 10 次。</source>
        <translation>② Пипеткой внесите 100 μL крови с антикоагулянтом в разбавитель и 10 раз переверните пробирку для перемешивания.</translation>
    </message>
    <message>
        <source>③用移液枪吸取100 μL样本，悬空滴加至检测卡内孔，点击开始检测。</source>
        <translation>③ Пипеткой, не касаясь картриджа, капните 100 μL образца во внутреннюю лунку и нажмите «Начать тест».</translation>
    </message>
</context>
<context>
    <name>AddFibWidget</name>
    <message>
        <source>上一步</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Начать тест</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Время внесения образца истекло. Извлеките картридж и повторите или замените его</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Добавьте цельную кровь до метки пробирки с антикоагулянтом и перемешайте, переворачивая пробирку</translation>
    </message>
    <message>
        <source>②取 200μL 全血样本置于稀释液管中，上下颠倒混匀</source>
        <translation>② Внесите 200 μL цельной крови в пробирку с разбавителем и перемешайте, переворачивая пробирку</translation>
    </message>
    <message>
        <source>③请加入 100μL 稀释后的全血样本</source>
        <translation>③ Внесите 100 μL разбавленной цельной крови</translation>
    </message>
</context>
<context>
    <name>AddNetworkDialog</name>
    <message>
        <source>名称</source>
        <translation>Имя сети</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Введите имя сети Wi-Fi.</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Введите пароль Wi-Fi.</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Ошибка подключения.</translation>
    </message>
    <message>
        <source>正在连接中...</source>
        <translation>Подключение…</translation>
    </message>
</context>
<context>
    <name>AddSampleWidget</name>
    <message>
        <source>①请拔掉针头
     排出气泡</source>
        <translation>① Снимите иглу
     и выпустите воздух</translation>
    </message>
    <message>
        <source>②请在采血后30s内
    悬空滴加足量样本</source>
        <translation>② В течение 30 s после забора
    капните достаточно образца, не касаясь</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Начать тест</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Время внесения образца истекло. Извлеките картридж и повторите или замените его</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Осталось</translation>
    </message>
</context>
<context>
    <name>AddSampleWindow</name>
    <message>
        <source>样本准备</source>
        <translation>Подготовка образца</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Тип образца</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Кличка</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenancePasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>请输入高级维护密码</source>
        <translation>Введите пароль сервисного режима.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenanceWidget</name>
    <message>
        <source>高级维护</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>云服务测试</source>
        <translation>Тест облака</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>屏幕校准</source>
        <translation>Калибр. экрана</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Импорт данных</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Базовые парам.</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Тест нагрева</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Конфиг. региона</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>AgingWidget</name>
    <message>
        <source>常温老化</source>
        <translation>Норм. темп.</translation>
    </message>
    <message>
        <source>高温老化</source>
        <translation>Выс. темп.</translation>
    </message>
</context>
<context>
    <name>AreaConfig</name>
    <message>
        <source>未找到区域配置文件</source>
        <translation>Файл конфигурации региона не найден</translation>
    </message>
    <message>
        <source>无法打开配置文件</source>
        <translation>Не удается открыть файл конфигурации</translation>
    </message>
    <message>
        <source>读取配置文件失败</source>
        <translation>Ошибка чтения файла конфигурации</translation>
    </message>
    <message>
        <source>配置数据解密失败</source>
        <translation>Ошибка расшифровки данных конфигурации</translation>
    </message>
    <message>
        <source>配置文件CRC校验失败</source>
        <translation>Ошибка проверки CRC файла конфигурации</translation>
    </message>
    <message>
        <source>区域配置包含无法保存的字符</source>
        <translation>Конфигурация региона содержит символы, которые нельзя сохранить</translation>
    </message>
    <message>
        <source>仪器配置编号为空</source>
        <translation>Не задан номер конфигурации прибора.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB-накопитель не найден. Вставьте его и повторите попытку.</translation>
    </message>
    <message>
        <source>解压区域配置文件失败</source>
        <translation>Ошибка распаковки конфигурации региона</translation>
    </message>
    <message>
        <source>复制logo文件失败</source>
        <translation>Ошибка копирования файла логотипа</translation>
    </message>
</context>
<context>
    <name>AreaConfigWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Конфиг. региона</translation>
    </message>
    <message>
        <source>配置编号</source>
        <translation>№ конфиг.</translation>
    </message>
    <message>
        <source>服务器</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>中国大陆</source>
        <translation>Материковый Китай</translation>
    </message>
    <message>
        <source>国外</source>
        <translation>За рубежом</translation>
    </message>
    <message>
        <source>时间同步</source>
        <translation>Автосинхр. времени</translation>
    </message>
    <message>
        <source>Wi-Fi功能</source>
        <translation>Функция Wi-Fi</translation>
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
        <translation>Облачные сервисы</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>Удаленное обновление</translation>
    </message>
    <message>
        <source>时序更新</source>
        <translation>Обновление тайминга</translation>
    </message>
    <message>
        <source>检测数据上报</source>
        <translation>Отправка данных тестов</translation>
    </message>
    <message>
        <source>Varnel定制</source>
        <translation>Исполнение Varnel</translation>
    </message>
</context>
<context>
    <name>BloodTypeAlgoThread</name>
    <message>
        <source>血型检测拍照失败</source>
        <translation>Ошибка съемки при определении группы крови.</translation>
    </message>
    <message>
        <source>血型检测采样数据格式错误</source>
        <translation>Неверный формат данных измерения группы крови.</translation>
    </message>
    <message>
        <source>血型检测采样数据接收超时</source>
        <translation>Тайм-аут приема данных измерения группы крови.</translation>
    </message>
    <message>
        <source>血型检测拍照超时</source>
        <translation>Тайм-аут съемки при определении группы крови.</translation>
    </message>
    <message>
        <source>血型检测图像保存失败</source>
        <translation>Ошибка сохранения изображения группы крови.</translation>
    </message>
    <message>
        <source>血型算法执行超时</source>
        <translation>Тайм-аут алгоритма определения группы крови.</translation>
    </message>
    <message>
        <source>血型算法执行失败</source>
        <translation>Ошибка алгоритма определения группы крови.</translation>
    </message>
</context>
<context>
    <name>BootWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Инициализация, подождите…</translation>
    </message>
</context>
<context>
    <name>CardInfoCheckWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>检测卡信息校验中</source>
        <translation>Проверка данных картриджа</translation>
    </message>
    <message>
        <source>二维码解析错误
 请拔卡重试或更换检测卡</source>
        <translation>Не удается распознать код
Извлеките картридж и повторите или замените его</translation>
    </message>
    <message>
        <source>血型检测定位图获取失败，请拔卡重试</source>
        <translation>Не получено опорное изображение для группы крови. Извлеките картридж и повторите попытку</translation>
    </message>
    <message>
        <source>当前试剂已过期XX天。
如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?</source>
        <translation>Срок годности реагента истек XX дн. назад.
При продолжении достоверность результатов не гарантируется. Продолжить?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Срок годности картриджа истек
Используйте картридж с действующим сроком годности</translation>
    </message>
    <message>
        <source>此卡为自检卡，请插入检测卡</source>
        <translation>Это картридж самопроверки. Вставьте тестовый картридж</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Группа крови</translation>
    </message>
</context>
<context>
    <name>CloudServerSettingWidget</name>
    <message>
        <source>云服务测试</source>
        <translation>Тест облака</translation>
    </message>
    <message>
        <source>启用云服务器</source>
        <translation>Облачный сервер</translation>
    </message>
    <message>
        <source>启用测试服务器</source>
        <translation>Тестовый сервер</translation>
    </message>
    <message>
        <source>信号强度</source>
        <translation>Уровень сигнала</translation>
    </message>
    <message>
        <source>Ping状态</source>
        <translation>Статус ping</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Порт</translation>
    </message>
</context>
<context>
    <name>ColorChkWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>DailyMaintenanceWidget</name>
    <message>
        <source>日常维护</source>
        <translation>Обслуживание</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>自检</source>
        <translation>Самопроверка</translation>
    </message>
    <message>
        <source>正在查找U盘,请稍候...</source>
        <translation>Поиск USB-накопителя…</translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>生产日期</source>
        <translation>Дата произв.</translation>
    </message>
</context>
<context>
    <name>DustFilterReminderDialog</name>
    <message>
        <source>稍后</source>
        <translation>Позже</translation>
    </message>
    <message>
        <source>已更换</source>
        <translation>Заменен</translation>
    </message>
    <message>
        <source>防尘棉到期提醒</source>
        <translation>Замена пылевого фильтра</translation>
    </message>
    <message>
        <source>防尘棉已超过30天未更换，请及时更换防尘棉。</source>
        <translation>Пылевой фильтр не заменялся более 30 дней. Замените его.</translation>
    </message>
</context>
<context>
    <name>EditDoctorDialog</name>
    <message>
        <source>编辑</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Введите имя врача</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Врач-лаборант</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Лечащий врач</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>ElecUart</name>
    <message>
        <source>设备正在升级，请勿断电...</source>
        <translation>Обновление. Не выключайте прибор…</translation>
    </message>
</context>
<context>
    <name>ExportWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Экспорт данных</translation>
    </message>
    <message>
        <source>请选择导出数据</source>
        <translation>Выберите данные для экспорта.</translation>
    </message>
    <message>
        <source> 测试数据</source>
        <translation>Данные тестов</translation>
    </message>
    <message>
        <source> 质控数据</source>
        <translation>Данные QC</translation>
    </message>
    <message>
        <source> 自检数据</source>
        <translation>Данные самопроверки</translation>
    </message>
    <message>
        <source> 数据库</source>
        <translation>База данных</translation>
    </message>
    <message>
        <source> 日志</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Время начала</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Время окончания</translation>
    </message>
</context>
<context>
    <name>ExportingDialog</name>
    <message>
        <source>正在导出</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>正在导出，请稍候...</source>
        <translation>Экспорт, подождите…</translation>
    </message>
</context>
<context>
    <name>FileShowDialog</name>
    <message>
        <source>选择文件</source>
        <translation>Выберите файл</translation>
    </message>
</context>
<context>
    <name>HeatTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Тест нагрева</translation>
    </message>
    <message>
        <source>温控测试</source>
        <translation>Тест темп.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Готов</translation>
    </message>
    <message>
        <source>热学温度</source>
        <translation>Темп. нагрева</translation>
    </message>
</context>
<context>
    <name>HeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Нагрев</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID образца</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Тип образца</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Кличка</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Вид животного</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Лот картриджа</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Время нагрева истекло. Извлеките картридж и повторите или обратитесь в сервисную службу</translation>
    </message>
</context>
<context>
    <name>HospitalInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>地    址</source>
        <translation>Адрес</translation>
    </message>
</context>
<context>
    <name>ImportSelectDialog</name>
    <message>
        <source>选择导入类型</source>
        <translation>Выберите тип импорта</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Импорт данных</translation>
    </message>
    <message>
        <source>导入定标</source>
        <translation>Импорт калибровки</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Не выключайте прибор и не извлекайте USB-накопитель.</translation>
    </message>
</context>
<context>
    <name>ImportingDialog</name>
    <message>
        <source>正在导入</source>
        <translation>Импорт…</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Не выключайте прибор и не извлекайте USB-накопитель.</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>InputPidWidget</name>
    <message>
        <source>样本编号</source>
        <translation>ID образца</translation>
    </message>
    <message>
        <source>请输入样本编号</source>
        <translation>Введите ID образца</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Кличка</translation>
    </message>
    <message>
        <source>宠物性别</source>
        <translation>Пол</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Самец</translation>
    </message>
    <message>
        <source>雄性（已绝育）</source>
        <translation>Самец (кастрирован)</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Самка</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Самка (стерилизована)</translation>
    </message>
    <message>
        <source>宠物年龄</source>
        <translation>Возраст</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>г.</translation>
    </message>
    <message>
        <source>月</source>
        <translation>мес.</translation>
    </message>
    <message>
        <source>周</source>
        <translation>нед.</translation>
    </message>
    <message>
        <source>天</source>
        <translation>дн.</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>Тест:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>Тип образца:</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Вид животного</translation>
    </message>
    <message>
        <source>请选择动物种类</source>
        <translation>Выберите вид животного</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Кошка</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Собака</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Лошадь</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Другое</translation>
    </message>
    <message>
        <source>样本编号输入错误，不能全部为0</source>
        <translation>Неверный ID образца: он не может состоять из одних нулей</translation>
    </message>
</context>
<context>
    <name>InsertCardWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Вставьте картридж</translation>
    </message>
    <message>
        <source>*请插入检测卡后采集样本，“滴”声后，插卡成功</source>
        <translation>*Вставьте картридж до взятия образца; звуковой сигнал подтверждает, что картридж установлен</translation>
    </message>
</context>
<context>
    <name>InstallCodeThread</name>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB-накопитель не найден. Вставьте его и повторите попытку.</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>Файл калибровки не найден.</translation>
    </message>
    <message>
        <source>定标文件名错误</source>
        <translation>Неверное имя файла калибровки.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Импорт выполнен. Прибор будет перезапущен.</translation>
    </message>
    <message>
        <source>解压定标文件失败</source>
        <translation>Ошибка распаковки файла калибровки.</translation>
    </message>
    <message>
        <source>定标压缩文件错误</source>
        <translation>Ошибка архива калибровки.</translation>
    </message>
    <message>
        <source>定标文件错误</source>
        <translation>Ошибка файла калибровки.</translation>
    </message>
    <message>
        <source>数据库操作错误</source>
        <translation>Ошибка операции с базой данных.</translation>
    </message>
    <message>
        <source>定标文件版本低，无法导入</source>
        <translation>Ошибка импорта: устаревшая версия файла калибровки.</translation>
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
        <translation>Панель 4</translation>
    </message>
</context>
<context>
    <name>LisThread</name>
    <message>
        <source>检测结果无效，无法上传LIS</source>
        <translation>Недействительные результаты нельзя отправить в LIS.</translation>
    </message>
    <message>
        <source>上传LIS失败</source>
        <translation>Ошибка отправки в LIS</translation>
    </message>
    <message>
        <source>上传LIS成功</source>
        <translation>Отправлено в LIS.</translation>
    </message>
    <message>
        <source>LIS拒绝了结果，将再次发送</source>
        <translation>Система LIS отклонила результат; он будет отправлен повторно.</translation>
    </message>
    <message>
        <source>LIS尚未确认结果，将再次发送</source>
        <translation>Система LIS ещё не подтвердила результат; он будет отправлен повторно.</translation>
    </message>
</context>
<context>
    <name>ListSettingWidget</name>
    <message>
        <source>LIS设置</source>
        <translation>Настройки LIS</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Введите IP-адрес.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>(1~65534)</source>
        <translation>(1~65534)</translation>
    </message>
    <message>
        <source>请输入端口</source>
        <translation>Введите номер порта.</translation>
    </message>
</context>
<context>
    <name>McuParamWidget</name>
    <message>
        <source>LED1亮度</source>
        <translation>Яркость LED 1</translation>
    </message>
    <message>
        <source>LED2亮度</source>
        <translation>Яркость LED 2</translation>
    </message>
    <message>
        <source>LED3亮度</source>
        <translation>Яркость LED 3</translation>
    </message>
    <message>
        <source>LED4亮度</source>
        <translation>Яркость LED 4</translation>
    </message>
    <message>
        <source>LED5亮度</source>
        <translation>Яркость LED 5</translation>
    </message>
    <message>
        <source>LED6亮度</source>
        <translation>Яркость LED 6</translation>
    </message>
    <message>
        <source>LED7亮度</source>
        <translation>Яркость LED 7</translation>
    </message>
    <message>
        <source>LED8亮度</source>
        <translation>Яркость LED 8</translation>
    </message>
    <message>
        <source>LED9亮度</source>
        <translation>Яркость LED 9</translation>
    </message>
    <message>
        <source>LED10亮度</source>
        <translation>Яркость LED 10</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Базовые парам.</translation>
    </message>
    <message>
        <source>泵参数</source>
        <translation>Параметры насосов</translation>
    </message>
    <message>
        <source>泵1周期</source>
        <translation>Цикл насоса 1</translation>
    </message>
    <message>
        <source>泵2周期</source>
        <translation>Цикл насоса 2</translation>
    </message>
    <message>
        <source>泵3周期</source>
        <translation>Цикл насоса 3</translation>
    </message>
    <message>
        <source>泵4周期</source>
        <translation>Цикл насоса 4</translation>
    </message>
    <message>
        <source>LED参数</source>
        <translation>Параметры LED</translation>
    </message>
</context>
<context>
    <name>NewCalendarWidget</name>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>Вс</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>一月</source>
        <translation>Янв.</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>Февр.</translation>
    </message>
    <message>
        <source>三月</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>Апр.</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>八月</source>
        <translation>Авг.</translation>
    </message>
    <message>
        <source>九月</source>
        <translation>Сент.</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>Окт.</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>Нояб.</translation>
    </message>
    <message>
        <source>十二月</source>
        <translation>Дек.</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Время начала</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Время окончания</translation>
    </message>
</context>
<context>
    <name>NewDoctorDialog</name>
    <message>
        <source>新增</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Введите имя врача</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Врач-лаборант</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Лечащий врач</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>OKInformationDialog</name>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>ParamCaliWidget</name>
    <message>
        <source>压力校准</source>
        <translation>Калибровка давления</translation>
    </message>
    <message>
        <source>NTC校准</source>
        <translation>Калибровка NTC</translation>
    </message>
    <message>
        <source>LED校准</source>
        <translation>Калибровка LED</translation>
    </message>
    <message>
        <source>泵周期校准</source>
        <translation>Калибровка периода насоса</translation>
    </message>
</context>
<context>
    <name>ParamCheckWidget</name>
    <message>
        <source>常温压力检验</source>
        <translation>Проверка давления (норм. темп.)</translation>
    </message>
    <message>
        <source>高温压力检验</source>
        <translation>Проверка давления (выс. темп.)</translation>
    </message>
    <message>
        <source>NTC检验</source>
        <translation>Проверка NTC</translation>
    </message>
    <message>
        <source>LED检验</source>
        <translation>Проверка LED</translation>
    </message>
    <message>
        <source>泵周期检验</source>
        <translation>Проверка периода насоса</translation>
    </message>
</context>
<context>
    <name>PersonaliseWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Персонализация</translation>
    </message>
    <message>
        <source>样本编号规则</source>
        <translation>Правила нумерации образцов</translation>
    </message>
    <message>
        <source>样本编号录入方式</source>
        <translation>Способ ввода ID образца</translation>
    </message>
    <message>
        <source>自动递增</source>
        <translation>Автонумерация</translation>
    </message>
    <message>
        <source>手动输入</source>
        <translation>Ручной ввод</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Префикс</translation>
    </message>
    <message>
        <source>开机后下一个样本编号</source>
        <translation>След. ID после включения</translation>
    </message>
    <message>
        <source>开机继续关机前的样本编号</source>
        <translation>Продолжить с последнего
ID до выключения</translation>
    </message>
    <message>
        <source>FIB单位</source>
        <translation>Единица FIB</translation>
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
        <translation>Реф. диапазон</translation>
    </message>
    <message>
        <source>加样提醒</source>
        <translation>Напоминание о внесении</translation>
    </message>
    <message>
        <source>提醒频次</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>2.5分钟</source>
        <translation>2,5&#xa0;мин</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5&#xa0;мин</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10&#xa0;мин</translation>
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
        <translation>Способ подключения</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Введите IP-адрес.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>(5001~65535)</source>
        <translation>(5001~65535)</translation>
    </message>
    <message>
        <source>请输入端口</source>
        <translation>Введите номер порта.</translation>
    </message>
    <message>
        <source>无效数据上传Plexa</source>
        <translation>Отправлять в Plexa недействительные данные</translation>
    </message>
</context>
<context>
    <name>ProductionMain</name>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>QCAddSampleWidget</name>
    <message>
        <source>请加入质控品</source>
        <translation>Внесите контрольный материал.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Лот QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Лот картриджа</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Начать тест</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Время внесения образца истекло. Извлеките картридж и повторите или замените его.</translation>
    </message>
</context>
<context>
    <name>QCCardInfoCheckWidget</name>
    <message>
        <source>暂不支持血型质控，请更换凝血检测卡</source>
        <translation>QC группы крови пока не поддерживается. Используйте картридж для коагуляции.</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Срок годности картриджа истек
Используйте картридж с действующим сроком годности</translation>
    </message>
</context>
<context>
    <name>QCHeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Нагрев</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Лот QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Лот картриджа</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Время нагрева истекло. Извлеките картридж и повторите или обратитесь в сервисную службу.</translation>
    </message>
</context>
<context>
    <name>QCInputInformationWidget</name>
    <message>
        <source>质控设置</source>
        <translation>Настройки QC</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Лот QC</translation>
    </message>
    <message>
        <source>请输入质控品批号</source>
        <translation>Введите номер лота QC.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Лот картриджа</translation>
    </message>
    <message>
        <source>质控品水平</source>
        <translation>Уровень QC</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Нижний предел</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Верхний предел</translation>
    </message>
    <message>
        <source>aPTT</source>
        <translation>aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT下限</source>
        <translation>Введите ниж. предел aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT上限</source>
        <translation>Введите верх. предел aPTT</translation>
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
        <translation>Введите ниж. предел PT</translation>
    </message>
    <message>
        <source>请输入PT上限</source>
        <translation>Введите верх. предел PT</translation>
    </message>
    <message>
        <source>FIB</source>
        <translation>FIB</translation>
    </message>
    <message>
        <source>请输入FIB下限</source>
        <translation>Введите ниж. предел FIB</translation>
    </message>
    <message>
        <source>请输入FIB上限</source>
        <translation>Введите верх. предел FIB</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>TT</translation>
    </message>
    <message>
        <source>请输入TT下限</source>
        <translation>Введите ниж. предел TT</translation>
    </message>
    <message>
        <source>请输入TT上限</source>
        <translation>Введите верх. предел TT</translation>
    </message>
    <message>
        <source>请输入ACT下限</source>
        <translation>Введите ниж. предел ACT</translation>
    </message>
    <message>
        <source>请输入ACT上限</source>
        <translation>Введите верх. предел ACT</translation>
    </message>
    <message>
        <source>质控品批号不存在</source>
        <translation>Лот QC не найден.</translation>
    </message>
    <message>
        <source>质控品水平和批次不一致</source>
        <translation>Уровень QC не соответствует лоту.</translation>
    </message>
    <message>
        <source>FIB上下限必须为非负整数</source>
        <translation>Пределы FIB должны быть неотрицательными целыми числами.</translation>
    </message>
    <message>
        <source>FIB上下限最多保留两位小数</source>
        <translation>Пределы FIB: не более двух знаков после запятой.</translation>
    </message>
</context>
<context>
    <name>QCQueryWidget</name>
    <message>
        <source>查询</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Время начала</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Время окончания</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Панель 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Панель 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Панель 4</translation>
    </message>
</context>
<context>
    <name>QCResultDetailWidget</name>
    <message>
        <source>质控结果</source>
        <translation>Итог QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Лот QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Лот картриджа</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Время</translation>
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
        <translation>Форма</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Вставьте картридж.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Отменить тест?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>QCTestResultWidget</name>
    <message>
        <source>质控结果</source>
        <translation>Итог QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Лот QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Лот картриджа</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Время</translation>
    </message>
</context>
<context>
    <name>QCTestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Тестирование</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>Предыдущий тест не завершен. Повторите позже</translation>
    </message>
</context>
<context>
    <name>QCqueryResultsWidget</name>
    <message>
        <source>查询</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>国际日期变更线西</source>
        <translation>Линия перемены дат (запад)</translation>
    </message>
    <message>
        <source>中途岛，萨摩亚群岛</source>
        <translation>о. Мидуэй, о-ва Самоа</translation>
    </message>
    <message>
        <source>夏威夷</source>
        <translation>Гавайи</translation>
    </message>
    <message>
        <source>阿拉斯加</source>
        <translation>Аляска</translation>
    </message>
    <message>
        <source>太平洋时间(美国和加拿大)，蒂华纳</source>
        <translation>Тихоокеанское время (США и Канада), Тихуана</translation>
    </message>
    <message>
        <source>山地时间(美国和加拿大)</source>
        <translation>Горное время (США и Канада)</translation>
    </message>
    <message>
        <source>中部时间(美国和加拿大)，墨西哥城</source>
        <translation>Центральное время (США и Канада), Мехико</translation>
    </message>
    <message>
        <source>东部时间(美国和加拿大)，波哥大，利马</source>
        <translation>Восточное время (США и Канада), Богота, Лима</translation>
    </message>
    <message>
        <source>大西洋时间(加拿大)，加拉加斯，拉巴斯</source>
        <translation>Атлантическое время (Канада), Каракас, Ла-Пас</translation>
    </message>
    <message>
        <source>纽芬兰</source>
        <translation>Ньюфаундленд</translation>
    </message>
    <message>
        <source>巴西利亚，布宜诺斯艾利斯，乔治敦</source>
        <translation>Бразилиа, Буэнос-Айрес, Джорджтаун</translation>
    </message>
    <message>
        <source>中大西洋</source>
        <translation>Среднеатлантическое время</translation>
    </message>
    <message>
        <source>亚速尔群岛，佛得角群岛</source>
        <translation>Азорские о-ва, о-ва Зеленого Мыса</translation>
    </message>
    <message>
        <source>都柏林，爱丁堡，伦敦，里斯本</source>
        <translation>Дублин, Эдинбург, Лондон, Лиссабон</translation>
    </message>
    <message>
        <source>阿姆斯特丹，柏林，罗马，巴黎，马德里</source>
        <translation>Амстердам, Берлин, Рим, Париж, Мадрид</translation>
    </message>
    <message>
        <source>雅典，伊斯坦布尔，开罗，赫尔辛基</source>
        <translation>Афины, Стамбул, Каир, Хельсинки</translation>
    </message>
    <message>
        <source>莫斯科，圣彼得堡，内罗毕，科威特，利雅得</source>
        <translation>Москва, Санкт-Петербург, Найроби, Эль-Кувейт, Эр-Рияд</translation>
    </message>
    <message>
        <source>德黑兰</source>
        <translation>Тегеран</translation>
    </message>
    <message>
        <source>阿布扎比，巴库，马斯喀特，第比利斯</source>
        <translation>Абу-Даби, Баку, Маскат, Тбилиси</translation>
    </message>
    <message>
        <source>喀布尔</source>
        <translation>Кабул</translation>
    </message>
    <message>
        <source>伊斯兰堡，卡拉奇，塔什干</source>
        <translation>Исламабад, Карачи, Ташкент</translation>
    </message>
    <message>
        <source>钦奈，加尔各答，孟买，新德里</source>
        <translation>Ченнаи, Калькутта, Мумбаи, Нью-Дели</translation>
    </message>
    <message>
        <source>加德满都</source>
        <translation>Катманду</translation>
    </message>
    <message>
        <source>阿拉木图，达卡，新西伯利亚</source>
        <translation>Алматы, Дакка, Новосибирск</translation>
    </message>
    <message>
        <source>仰光</source>
        <translation>Янгон</translation>
    </message>
    <message>
        <source>曼谷，河内，雅加达</source>
        <translation>Бангкок, Ханой, Джакарта</translation>
    </message>
    <message>
        <source>北京，重庆，香港特别行政区，乌鲁木齐</source>
        <translation>Пекин, Чунцин, Гонконг (САР), Урумчи</translation>
    </message>
    <message>
        <source>东京，首尔，大阪，札幌，雅库茨克</source>
        <translation>Токио, Сеул, Осака, Саппоро, Якутск</translation>
    </message>
    <message>
        <source>阿德莱德，达尔文</source>
        <translation>Аделаида, Дарвин</translation>
    </message>
    <message>
        <source>堪培拉，关岛，墨尔本，悉尼，海参崴</source>
        <translation>Канберра, Гуам, Мельбурн, Сидней, Владивосток</translation>
    </message>
    <message>
        <source>马加丹，所罗门群岛，新喀里多尼亚</source>
        <translation>Магадан, Соломоновы о-ва, Новая Каледония</translation>
    </message>
    <message>
        <source>奥克兰，惠灵顿，斐济，马绍尔群岛</source>
        <translation>Окленд, Веллингтон, Фиджи, Маршалловы о-ва</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>测试已结束，请及时拔卡</source>
        <translation>Тест завершен. Извлеките картридж.</translation>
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
        <translation>Группа A</translation>
    </message>
    <message>
        <source>B型</source>
        <translation>Группа B</translation>
    </message>
    <message>
        <source>AB型</source>
        <translation>Группа AB</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>Недействит.</translation>
    </message>
    <message>
        <source>仪器重启中，请稍侯...</source>
        <translation>Перезапуск…</translation>
    </message>
    <message>
        <source>泵组件电压异常</source>
        <translation>Ошибка напряжения насоса</translation>
    </message>
    <message>
        <source>光学组件采样差值异常</source>
        <translation>Разброс оптических измерений вне диапазона</translation>
    </message>
    <message>
        <source>开机压力异常</source>
        <translation>Ошибка давления при запуске</translation>
    </message>
    <message>
        <source>内置二维码解码错误</source>
        <translation>Не удается декодировать встроенный код</translation>
    </message>
    <message>
        <source>上下位机通讯异常</source>
        <translation>Ошибка связи с платой управления</translation>
    </message>
    <message>
        <source>状态灯通讯异常</source>
        <translation>Ошибка связи с индикатором состояния</translation>
    </message>
    <message>
        <source>加热组件获取温度超出范围</source>
        <translation>Температура нагревателя вне диапазона</translation>
    </message>
    <message>
        <source>读取环境参数错误</source>
        <translation>Ошибка чтения параметров среды</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Собака</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Кошка</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Лошадь</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Другое</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>犬</source>
        <translation>Собака</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Самец</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Самка</translation>
    </message>
    <message>
        <source>已绝育</source>
        <translation>Кастрирован</translation>
    </message>
    <message>
        <source>雄性(已绝育)</source>
        <translation>Самец (кастрирован)</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Самка (стерилизована)</translation>
    </message>
    <message>
        <source>活化部分凝血活酶时间</source>
        <translation>Активированное частичное тромбопластиновое время</translation>
    </message>
    <message>
        <source>凝血酶原时间</source>
        <translation>Протромбиновое время</translation>
    </message>
    <message>
        <source>纤维蛋白原</source>
        <translation>Фибриноген</translation>
    </message>
    <message>
        <source>凝血酶时间</source>
        <translation>Тромбиновое время</translation>
    </message>
    <message>
        <source>活化凝血时间</source>
        <translation>Активированное время свертывания</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Инициализация, подождите…</translation>
    </message>
    <message>
        <source>attending</source>
        <translation>attending</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Лечащий врач</translation>
    </message>
    <message>
        <source>laboratory</source>
        <translation>laboratory</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Врач-лаборант</translation>
    </message>
    <message>
        <source>数据加密密钥文件缺失或无法读取</source>
        <translation>Файл ключа шифрования отсутствует или не читается</translation>
    </message>
    <message>
        <source>凝血平台</source>
        <translation>Коагуляция</translation>
    </message>
    <message>
        <source>抗凝全血</source>
        <translation>Цельная кровь с антикоаг.</translation>
    </message>
    <message>
        <source>新鲜全血</source>
        <translation>Свежая цельная кровь</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Плазма</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Сыворотка</translation>
    </message>
    <message>
        <source>故障编号</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>故障描述</source>
        <translation>Описание неисправности</translation>
    </message>
    <message>
        <source>触发时间</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>仪器发生故障,请重启仪器清除故障?</source>
        <translation>Неисправность прибора. Перезапустить прибор для ее сброса?</translation>
    </message>
    <message>
        <source>自检卡压力值异常</source>
        <translation>Неверное давление картриджа самопроверки</translation>
    </message>
    <message>
        <source>自检卡反射值超出范围</source>
        <translation>Отражение картриджа самопроверки вне диапазона</translation>
    </message>
    <message>
        <source>自检卡二维码解析错误</source>
        <translation>Не читается код картриджа самопроверки</translation>
    </message>
    <message>
        <source>加热组件温升异常</source>
        <translation>Аномальный рост температуры нагревателя</translation>
    </message>
    <message>
        <source>确定要取消自检测试</source>
        <translation>Отменить самопроверку?</translation>
    </message>
    <message>
        <source>请拔出自检卡</source>
        <translation>Извлеките картридж самопроверки</translation>
    </message>
    <message>
        <source>此卡为检测卡,请插入自检卡</source>
        <translation>Это тестовый картридж. Вставьте картридж самопроверки</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Отменить тест?</translation>
    </message>
    <message>
        <source>插卡自检</source>
        <translation>Картридж</translation>
    </message>
    <message>
        <source>开机自检</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>测试自检</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Успешно</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Неудачно</translation>
    </message>
    <message>
        <source>检测卡校验失败
请拔卡重试或更换检测卡</source>
        <translation>Ошибка проверки картриджа
Извлеките картридж и повторите или замените его</translation>
    </message>
    <message>
        <source>此检测卡已使用或流道压力异常
 请拔卡重试或更换检测卡</source>
        <translation>Картридж использован или давление в канале неверно
Извлеките картридж и повторите или замените его</translation>
    </message>
    <message>
        <source>检测卡反射率超出范围
 请拔卡重试或更换检测卡</source>
        <translation>Отражение картриджа вне диапазона
Извлеките картридж и повторите или замените его</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Панель 4</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Панель 2</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Панель 1</translation>
    </message>
    <message>
        <source>算法错误</source>
        <translation>Ошибка алгоритма</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Реф. диапазон</translation>
    </message>
    <message>
        <source>请拔出无效的检测卡</source>
        <translation>Извлеките недействительный картридж</translation>
    </message>
    <message>
        <source>泵组件实时电压异常</source>
        <translation>Сбой напряжения насоса во время теста</translation>
    </message>
    <message>
        <source>光学组件实时采样异常</source>
        <translation>Сбой оптических измерений во время теста</translation>
    </message>
    <message>
        <source>压力实时读取异常</source>
        <translation>Сбой чтения давления во время теста</translation>
    </message>
    <message>
        <source>样本量不足</source>
        <translation>Недостаточно образца</translation>
    </message>
    <message>
        <source>样本量过多</source>
        <translation>Избыток образца</translation>
    </message>
    <message>
        <source>此检测卡已使用过</source>
        <translation>Этот картридж уже использован</translation>
    </message>
    <message>
        <source>样本已凝固或HCT值超出范围</source>
        <translation>Образец свернулся или HCT вне диапазона</translation>
    </message>
    <message>
        <source>仪器测试过程中检测卡被拔出</source>
        <translation>Картридж извлечен во время теста</translation>
    </message>
    <message>
        <source>未检测到样本</source>
        <translation>Образец не обнаружен</translation>
    </message>
    <message>
        <source>检测卡漏气</source>
        <translation>Картридж негерметичен</translation>
    </message>
    <message>
        <source>测试流道初始压力异常</source>
        <translation>Неверное начальное давление в канале</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Гр. крови</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Детали</translation>
    </message>
    <message>
        <source>上传LIS</source>
        <translation>В LIS</translation>
    </message>
    <message>
        <source>选中检测数据后再删除</source>
        <translation>Выберите данные для удаления.</translation>
    </message>
    <message>
        <source>请确认是否删除</source>
        <translation>Подтвердите удаление.</translation>
    </message>
    <message>
        <source>先选择结果再查看详细信息</source>
        <translation>Сначала выберите результат для просмотра.</translation>
    </message>
    <message>
        <source>先选择结果再上传</source>
        <translation>Сначала выберите результаты для отправки.</translation>
    </message>
    <message>
        <source>仪器未连接LIS</source>
        <translation>Прибор не подключен к LIS.</translation>
    </message>
    <message>
        <source>开始时间不能大于结束时间</source>
        <translation>Время начала должно быть раньше времени окончания.</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Код ошибки:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>№</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>质控结果</source>
        <translation>Итог QC</translation>
    </message>
    <message>
        <source>质控测试</source>
        <translation>Тест QC</translation>
    </message>
    <message>
        <source>上限值必须大于下限值</source>
        <translation>Верхний предел должен быть больше нижнего.</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>质控范围</source>
        <translation>Диапазон QC</translation>
    </message>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Извлеките использованный картридж.</translation>
    </message>
    <message>
        <source>IP地址不合法;</source>
        <translation>Неверный IP-адрес.</translation>
    </message>
    <message>
        <source>输入端口超出有效范围;</source>
        <translation>Номер порта вне допустимого диапазона.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Настройки сохранены.</translation>
    </message>
    <message>
        <source>确认不保存？</source>
        <translation>Выйти без сохранения?</translation>
    </message>
    <message>
        <source>猫血型检测</source>
        <translation>Группа крови кошек</translation>
    </message>
    <message>
        <source>犬血型检测</source>
        <translation>Группа крови собак</translation>
    </message>
    <message>
        <source>(已保存)</source>
        <translation>(сохранено)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Сохранить</translation>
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
        <translation>Неверный IP-адрес.</translation>
    </message>
    <message>
        <source>端口超出5001~65535的范围</source>
        <translation>Номер порта вне диапазона 5001~65535.</translation>
    </message>
    <message>
        <source>保存成功，请重启仪器</source>
        <translation>Сохранено. Перезапустите прибор.</translation>
    </message>
    <message>
        <source>保存成功,仪器将自动重启</source>
        <translation>Сохранено. Прибор будет перезапущен.</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Соединить</translation>
    </message>
    <message>
        <source>未获取到IP地址，是否保存</source>
        <translation>Не удалось получить IP-адрес. Все равно сохранить?</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Сохранено.</translation>
    </message>
    <message>
        <source>网络参数设置失败</source>
        <translation>Ошибка настройки сети.</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Wi-Fi密码错误，请重新输入</source>
        <translation>Неверный пароль Wi-Fi. Повторите ввод.</translation>
    </message>
    <message>
        <source>Wi-Fi名或密码错误，请重新输入</source>
        <translation>Неверное имя или пароль Wi-Fi. Повторите ввод.</translation>
    </message>
    <message>
        <source>无法连接Wi-Fi</source>
        <translation>Не удается подключиться к Wi-Fi.</translation>
    </message>
    <message>
        <source>添加网络</source>
        <translation>Новая сеть</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Подключение к сети</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Подключение выполнено.</translation>
    </message>
    <message>
        <source>连接失败,Wi-Fi无法连接</source>
        <translation>Ошибка подключения к Wi-Fi.</translation>
    </message>
    <message>
        <source>Wi-Fi已断开,请重新连接</source>
        <translation>Соединение Wi-Fi потеряно. Подключитесь снова.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB-накопитель не найден. Вставьте его и повторите попытку.</translation>
    </message>
    <message>
        <source>导入数据不存在</source>
        <translation>Данные для импорта не найдены.</translation>
    </message>
    <message>
        <source>仪器存储空间不足,导入失败</source>
        <translation>Недостаточно памяти прибора. Ошибка импорта.</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Ошибка импорта.</translation>
    </message>
    <message>
        <source>数据库正忙,导入失败,请稍后重试</source>
        <translation>База данных занята. Ошибка импорта, повторите попытку позже.</translation>
    </message>
    <message>
        <source>数据库文件无效,导入失败</source>
        <translation>Недопустимый файл базы данных. Ошибка импорта.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Импорт выполнен. Прибор будет перезапущен.</translation>
    </message>
    <message>
        <source>LED校准失败,中途拔卡</source>
        <translation>Ошибка калибровки LED: картридж извлечен</translation>
    </message>
    <message>
        <source>温度不稳定</source>
        <translation>Температура нестабильна</translation>
    </message>
    <message>
        <source>LED值超出范围</source>
        <translation>Значение LED вне диапазона</translation>
    </message>
    <message>
        <source>打开工装串口失败</source>
        <translation>Ошибка открытия порта оснастки</translation>
    </message>
    <message>
        <source>工装状态错误</source>
        <translation>Ошибка состояния оснастки</translation>
    </message>
    <message>
        <source>校准超时</source>
        <translation>Тайм-аут калибровки</translation>
    </message>
    <message>
        <source>检测偏差过大</source>
        <translation>Слишком большое отклонение результата.</translation>
    </message>
    <message>
        <source>压力超出范围</source>
        <translation>Давление вне диапазона</translation>
    </message>
    <message>
        <source>温度超出范围</source>
        <translation>Температура вне диапазона</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Тайм-аут</translation>
    </message>
    <message>
        <source>压力振幅偏小</source>
        <translation>малая амплитуда давления</translation>
    </message>
    <message>
        <source>泵输出值偏大</source>
        <translation>завышенный выход насоса</translation>
    </message>
    <message>
        <source>泵输出值偏小</source>
        <translation>заниженный выход насоса</translation>
    </message>
    <message>
        <source>无可用数据</source>
        <translation>Нет доступных данных.</translation>
    </message>
    <message>
        <source>导出数据成功</source>
        <translation>Экспорт выполнен</translation>
    </message>
    <message>
        <source>数据导出失败</source>
        <translation>Ошибка экспорта.</translation>
    </message>
    <message>
        <source>正在升级，请稍侯...</source>
        <translation>Обновление…</translation>
    </message>
    <message>
        <source>升级失败,请重试</source>
        <translation>Ошибка обновления. Повторите попытку.</translation>
    </message>
    <message>
        <source>升级包错误</source>
        <translation>Ошибка файла обновления.</translation>
    </message>
    <message>
        <source>未发现升级文件</source>
        <translation>Файл обновления не найден.</translation>
    </message>
    <message>
        <source>仪器所有数据将被清除，是否继续？</source>
        <translation>Все данные прибора будут удалены. Продолжить?</translation>
    </message>
    <message>
        <source>仪器正在恢复出厂设备，请稍侯...</source>
        <translation>Восстановление заводских настроек…</translation>
    </message>
    <message>
        <source>确定需要屏幕校准</source>
        <translation>Выполнить калибровку экрана?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有定标，是否继续?</source>
        <translation>Импорт заменит текущую калибровку. Продолжить?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有数据，是否继续?</source>
        <translation>Импорт заменит текущие данные. Продолжить?</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>配置文件导入成功,仪器将自动重启</source>
        <translation>Конфигурация импортирована. Прибор будет перезапущен.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行温控测试</source>
        <translation>Вставьте картридж для теста температуры.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Готов</translation>
    </message>
    <message>
        <source>加热中...</source>
        <translation>Нагрев...</translation>
    </message>
    <message>
        <source>加热完成</source>
        <translation>Нагрев завершен.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行检验</source>
        <translation>Вставьте картридж перед проверкой.</translation>
    </message>
    <message>
        <source>确定需要屏幕校准？</source>
        <translation>Выполнить калибровку экрана?</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>升级包异常,无法升级</source>
        <translation>Ошибка файла обновления. Обновление невозможно.</translation>
    </message>
    <message>
        <source>升级成功，请点击确定按钮重启仪器</source>
        <translation>Обновление выполнено. Нажмите «ОК» для перезапуска прибора.</translation>
    </message>
    <message>
        <source>未发现适用本机区域的升级文件</source>
        <translation>Не найден файл обновления для региона этого прибора.</translation>
    </message>
    <message>
        <source>升级包版本过低！</source>
        <translation>Слишком старая версия файла обновления.</translation>
    </message>
    <message>
        <source>压缩包解析异常!</source>
        <translation>Ошибка архива обновления.</translation>
    </message>
    <message>
        <source>输入密码错误</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>U盘容量不足</source>
        <translation>Недостаточно места на USB-накопителе.</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Вид животного</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Нижний предел</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Верхний предел</translation>
    </message>
    <message>
        <source>下限或上限输入不能为空</source>
        <translation>Нижний или верхний предел не может быть пустым.</translation>
    </message>
    <message>
        <source>下限不能大于或等于上限</source>
        <translation>Верхний предел должен быть больше нижнего.</translation>
    </message>
    <message>
        <source>下限不能小于XX</source>
        <translation>Нижний предел не может быть меньше XX.</translation>
    </message>
    <message>
        <source>上限不能大于XX</source>
        <translation>Верхний предел не может быть больше XX.</translation>
    </message>
    <message>
        <source>恢复出厂设置失败</source>
        <translation>Ошибка сброса настроек</translation>
    </message>
    <message>
        <source>板卡保存的参数未知</source>
        <translation>Сохранённые в плате управления значения неизвестны</translation>
    </message>
    <message>
        <source>板卡已重启，请重新进行此项</source>
        <translation>Плата управления перезапустилась. Выполните этот шаг ещё раз.</translation>
    </message>
    <message>
        <source>时间设置失败,其他设置已保存</source>
        <translation>Не удалось установить время; остальные настройки сохранены.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，未能清除的文件或文件夹：XX</source>
        <translation>Сброс настроек не завершён. Не удалено файлов или папок: XX</translation>
    </message>
    <message>
        <source>上次升级未能完成，后续升级无法安装，请联系客服</source>
        <translation>Последнее обновление не удалось завершить. Другие обновления установить невозможно. Обратитесь в сервисную службу.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除</source>
        <translation>Сброс настроек не завершён. Старые записи в базе данных не удалены</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除，未能清除的文件或文件夹：XX</source>
        <translation>Сброс настроек не завершён. Старые записи в базе данных не удалены. Не удалено файлов или папок: XX</translation>
    </message>
    <message>
        <source>上次升级尚未完成，请重启仪器后再升级</source>
        <translation>Последнее обновление ещё не завершено. Перезапустите прибор перед повторным обновлением.</translation>
    </message>
    <message>
        <source>板卡重启后未恢复连接</source>
        <translation>Плата управления не ответила после перезапуска.</translation>
    </message>
    <message>
        <source>板卡正在使用的参数未知，请重启仪器后再进行测试</source>
        <translation>Значения, которые использует плата управления, неизвестны. Перезапустите прибор перед проведением теста.</translation>
    </message>
    <message>
        <source>正在测试，板卡未能重启，请在测试结束后重新进行此项</source>
        <translation>Идет тест: плата управления не перезапущена. Выполните этот шаг ещё раз после окончания теста.</translation>
    </message>
</context>
<context>
    <name>QrcodeChkWidget</name>
    <message>
        <source>左偏</source>
        <translation>Сдвиг влево</translation>
    </message>
    <message>
        <source>右偏</source>
        <translation>Сдвиг вправо</translation>
    </message>
    <message>
        <source>上偏</source>
        <translation>Сдвиг вверх</translation>
    </message>
    <message>
        <source>下偏</source>
        <translation>Сдвиг вниз</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Стандарт</translation>
    </message>
    <message>
        <source>低密度</source>
        <translation>Низкая плотность</translation>
    </message>
    <message>
        <source>高密度</source>
        <translation>Высокая плотность</translation>
    </message>
    <message>
        <source>大尺寸</source>
        <translation>Крупный</translation>
    </message>
    <message>
        <source>超大尺寸</source>
        <translation>Очень крупный</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>QueryWidget</name>
    <message>
        <source>血型检测</source>
        <translation>Гр. крови</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Вид животного</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID образца</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Время начала</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Время окончания</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Кошка</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Собака</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Лошадь</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Другое</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Панель 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Панель 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Панель 4</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>RNDWidget</name>
    <message>
        <source>数据错误</source>
        <translation>Ошибка данных</translation>
    </message>
    <message>
        <source>临时设置</source>
        <translation>Временные настройки</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Выкл. камеру</translation>
    </message>
    <message>
        <source>显示小版本号</source>
        <translation>Показать подверсию</translation>
    </message>
    <message>
        <source>显示夏令时标志</source>
        <translation>Метка летнего времени</translation>
    </message>
    <message>
        <source>震荡算法</source>
        <translation>Алгоритм колебаний</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Готов</translation>
    </message>
    <message>
        <source>原始算法模拟</source>
        <translation>Пересчет</translation>
    </message>
    <message>
        <source>模拟采样</source>
        <translation>Имит. измерения</translation>
    </message>
    <message>
        <source>后级处理算法</source>
        <translation>Постобработка</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>QR-код</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>动物类型</source>
        <translation>Вид животного</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Кошка</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Собака</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Лошадь</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Другое</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>游标</source>
        <translation>Курсор</translation>
    </message>
    <message>
        <source>后级算法模拟</source>
        <translation>Расчет</translation>
    </message>
    <message>
        <source>正在测试，请稍后再试</source>
        <translation>Идет тест. Повторите позже.</translation>
    </message>
    <message>
        <source>无法找到U盘</source>
        <translation>USB-накопитель не найден. Вставьте его и повторите попытку.</translation>
    </message>
    <message>
        <source>没有可计算的csv文件</source>
        <translation>Нет CSV-файла для расчета.</translation>
    </message>
    <message>
        <source>请输入二维码</source>
        <translation>Введите QR-код.</translation>
    </message>
    <message>
        <source>解析二维码错误</source>
        <translation>Ошибка разбора QR-кода</translation>
    </message>
    <message>
        <source>输入值无效</source>
        <translation>Неверный ввод</translation>
    </message>
    <message>
        <source>计算游标失败</source>
        <translation>Ошибка расчета курсора</translation>
    </message>
    <message>
        <source>正在检卡...</source>
        <translation>Проверка картриджа…</translation>
    </message>
    <message>
        <source>正在读取模拟采样数据...</source>
        <translation>Чтение данных имитации…</translation>
    </message>
    <message>
        <source>模拟采样发送中</source>
        <translation>Отправка данных имитации…</translation>
    </message>
    <message>
        <source>没有找到模拟采样CSV文件</source>
        <translation>CSV-файл имитации не найден.</translation>
    </message>
    <message>
        <source>无法打开模拟采样CSV文件</source>
        <translation>Не удается открыть CSV-файл имитации.</translation>
    </message>
    <message>
        <source>模拟采样CSV文件未打开</source>
        <translation>CSV-файл имитации не открыт.</translation>
    </message>
    <message>
        <source>正在保存模拟采样数据...</source>
        <translation>Сохранение данных имитации…</translation>
    </message>
    <message>
        <source>模拟采样发送完成</source>
        <translation>Данные имитации отправлены.</translation>
    </message>
    <message>
        <source>模拟采样发送完成，保存失败</source>
        <translation>Данные имитации отправлены, но не сохранены.</translation>
    </message>
    <message>
        <source>没有真实采样数据</source>
        <translation>Нет реальных данных измерения.</translation>
    </message>
    <message>
        <source>无法创建模拟采样数据目录</source>
        <translation>Не удается создать папку данных имитации.</translation>
    </message>
    <message>
        <source>保存模拟采样数据失败</source>
        <translation>Ошибка сохранения данных имитации.</translation>
    </message>
</context>
<context>
    <name>ResultTableWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>按键1</source>
        <translation>Кнопка 1</translation>
    </message>
    <message>
        <source>按键2</source>
        <translation>Кнопка 2</translation>
    </message>
    <message>
        <source>按键3</source>
        <translation>Кнопка 3</translation>
    </message>
    <message>
        <source>按键4</source>
        <translation>Кнопка 4</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID обр.</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Гр. крови</translation>
    </message>
</context>
<context>
    <name>ResultWarningDlg</name>
    <message>
        <source>检测结果超过检测上/下限，请及时关注动物状态！</source>
        <translation>Результат вне предела измерения. Следите за состоянием животного!</translation>
    </message>
    <message>
        <source>注：以下情况也可能导致结果超过检测上/下限</source>
        <translation>Примечание: выход за пределы измерения возможен также при:</translation>
    </message>
    <message>
        <source>1、样本中有气泡或少量凝块；</source>
        <translation>1. пузырьках или мелких сгустках в образце;</translation>
    </message>
    <message>
        <source>2、检测卡与样本类型不匹配；</source>
        <translation>2. несоответствии картриджа типу образца;</translation>
    </message>
    <message>
        <source>3、抗凝血未按比例制备或充分混匀.</source>
        <translation>3. неверном соотношении или плохом перемешивании крови с антикоагулянтом.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>ScreenCaliWidget</name>
    <message>
        <source>屏幕校准</source>
        <translation>Калибр. экрана</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>SelectLanWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>SelfCheckFaultWidget</name>
    <message>
        <source>故障信息</source>
        <translation>Сведения о неисправности</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Очистить</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardDialog</name>
    <message>
        <source>二维码扫描失败。</source>
        <translation>Ошибка сканирования кода.</translation>
    </message>
    <message>
        <source>1.请先检查自检卡是否插入</source>
        <translation>1. Проверьте, вставлен ли картридж самопроверки</translation>
    </message>
    <message>
        <source>2.如果自检卡已插入，点击“继续”</source>
        <translation>2. Если картридж вставлен, нажмите «Продолжить»</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardWidget</name>
    <message>
        <source>请插入自检卡</source>
        <translation>Вставьте картридж самопроверки</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>SelfCheckResultWidget</name>
    <message>
        <source>自检</source>
        <translation>Самопроверка</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>仪器自检</source>
        <translation>Проверка</translation>
    </message>
</context>
<context>
    <name>SelfCheckingWidget</name>
    <message>
        <source>仪器自检</source>
        <translation>Самопроверка прибора</translation>
    </message>
    <message>
        <source>插卡模块自检</source>
        <translation>Слот картриджа</translation>
    </message>
    <message>
        <source>摄像头自检</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>加热模块自检</source>
        <translation>Нагреватель</translation>
    </message>
    <message>
        <source>光学模块自检</source>
        <translation>Оптика</translation>
    </message>
    <message>
        <source>泵模块自检</source>
        <translation>Насос</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>网络设置</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Plexa设置</source>
        <translation>Plexa</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>Настройки LIS</translation>
    </message>
    <message>
        <source>日常维护</source>
        <translation>Обслуживание</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Персонализация</translation>
    </message>
    <message>
        <source>关于信息</source>
        <translation>О приборе</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Выключение</translation>
    </message>
    <message>
        <source>确定要关机？</source>
        <translation>Выключить прибор?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>StartDtSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>设置日期和时间</source>
        <translation>Настройка даты и времени</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>自动同步时间</source>
        <translation>Автосинхронизация времени</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Время</translation>
    </message>
</context>
<context>
    <name>StartLanSetting</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>请选择一种语言</source>
        <translation>Выберите язык</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>StartMainWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>StartNetworkWiget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Подключение к сети</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi вкл./выкл.</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Автоподключение</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Доступные сети</translation>
    </message>
    <message>
        <source>先连接网络再进行下一步</source>
        <translation>Сначала подключитесь к сети, затем перейдите к следующему шагу</translation>
    </message>
</context>
<context>
    <name>StatusButton</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>SystemSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>显示亮度</source>
        <translation>Яркость экрана</translation>
    </message>
    <message>
        <source>提示音量</source>
        <translation>Громкость сигналов</translation>
    </message>
    <message>
        <source>加样音量</source>
        <translation>Звук внесения образца</translation>
    </message>
    <message>
        <source>键盘音量</source>
        <translation>Громкость клавиатуры</translation>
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
        <translation>Тест</translation>
    </message>
    <message>
        <source>回顾</source>
        <translation>Архив</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Опции</translation>
    </message>
</context>
<context>
    <name>TestErrorDetailWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Ошибка теста</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Код ошибки:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>TestErrorWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Ошибка теста</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Код ошибки:</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>TestResultDetailWidget</name>
    <message>
        <source>检测结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Тип образца</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID образца</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Кличка</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Вид животного</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Лот картриджа</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>血型结果</source>
        <translation>Группа крови</translation>
    </message>
    <message>
        <source>结果解析</source>
        <translation>Интерпретация</translation>
    </message>
    <message>
        <source>临床意义</source>
        <translation>Клин. значение</translation>
    </message>
    <message>
        <source>注意：检测结果超限，请结合临床症状判断或复检</source>
        <translation>Внимание: результат вне диапазона. Оцените его с учетом клинических признаков или повторите тест.</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Гр. крови</translation>
    </message>
    <message>
        <source>该样本检测结果为</source>
        <translation>Результат теста образца: </translation>
    </message>
    <message>
        <source>鉴定血型，保障输血安全与配种安全，建立供血库。</source>
        <translation>Определение группы крови обеспечивает безопасность переливаний и вязок и помогает создать банк донорской крови</translation>
    </message>
    <message>
        <source>该样本检测结果无效。</source>
        <translation>Результат теста образца недействителен.</translation>
    </message>
    <message>
        <source>请按检测要求重新检测。</source>
        <translation>Повторите тест с соблюдением требований к тесту.</translation>
    </message>
    <message>
        <source>检测结果供临床参考，请结合临床情况综合评估。</source>
        <translation>Результаты носят справочный характер. Оценивайте их в комплексе с клинической картиной.</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Низкий</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Высокий</translation>
    </message>
</context>
<context>
    <name>TestResultWidget</name>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Извлеките использованный картридж</translation>
    </message>
</context>
<context>
    <name>TestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Тестирование</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Осталось</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>Предыдущий тест не завершен. Повторите позже</translation>
    </message>
    <message>
        <source>血型检测启动失败，请确认定位图及算法配置</source>
        <translation>Определение группы крови не запущено: проверьте опорное изображение и настройки алгоритма</translation>
    </message>
    <message>
        <source>血型检测结果保存失败</source>
        <translation>Результат определения группы крови не сохранен</translation>
    </message>
</context>
<context>
    <name>TimeWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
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
        <translation>Форма</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Информация о версии</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>SN</translation>
    </message>
    <message>
        <source>正在查找升级包,请稍候...</source>
        <translation>Поиск пакета обновления…</translation>
    </message>
    <message>
        <source>正在解压升级包,请稍候...</source>
        <translation>Распаковка пакета обновления...</translation>
    </message>
</context>
<context>
    <name>WarningLabel</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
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
        <translation>Вкл./скрыть Wi-Fi</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>WiredNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Детали</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>已启用DHCP</source>
        <translation>DHCP включен</translation>
    </message>
    <message>
        <source>物理地址</source>
        <translation>Физ. адрес</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Маска подсети</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Основной шлюз</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>WiredNetworkWidget</name>
    <message>
        <source>网络设置</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Тип сети</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Проводная</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>如果网络支持此设置，则可以获取自动指派的IP设置，否则，您需要从网络系统管理员处获得适当的IP地址</source>
        <translation>Параметры IP можно назначать автоматически, если сеть поддерживает эту возможность. В противном случае узнайте параметры IP у сетевого администратора.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Введите IP-адрес.</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Маска подсети</translation>
    </message>
    <message>
        <source>请输入子网掩码</source>
        <translation>Введите маску подсети.</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Основной шлюз</translation>
    </message>
    <message>
        <source>自动获得DNS服务器地址</source>
        <translation>Получить адрес DNS-сервера автоматически</translation>
    </message>
    <message>
        <source>使用下面的DNS服务器地址</source>
        <translation>Использовать следующие адреса DNS-серверов</translation>
    </message>
    <message>
        <source>首选DNS服务器</source>
        <translation>Предпочитаемый DNS-сервер</translation>
    </message>
    <message>
        <source>备用DNS服务器</source>
        <translation>Альтернативный DNS-сервер</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Детали</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Детали</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Маска подсети</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Основной шлюз</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkWidget</name>
    <message>
        <source>网络设置</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Тип сети</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Проводная</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi вкл./выкл.</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Автоподключение</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Доступные сети</translation>
    </message>
</context>
<context>
    <name>_4GWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>ICCID:</source>
        <translation>ICCID:</translation>
    </message>
    <message>
        <source>获取ICCID</source>
        <translation>Запрос
ICCID</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>Состояние:</translation>
    </message>
    <message>
        <source>获取状态</source>
        <translation>Запрос
статуса</translation>
    </message>
    <message>
        <source>信号强度:</source>
        <translation>Сигнал:</translation>
    </message>
    <message>
        <source>获取信号强度</source>
        <translation>Запрос
сигнала</translation>
    </message>
</context>
</TS>
