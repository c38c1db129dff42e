<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutInformationWidget</name>
    <message>
        <source>关于信息</source>
        <translation>About</translation>
    </message>
    <message>
        <source>仪器名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>四通道全自动凝血分析仪 </source>
        <translation>Automated Coagulation Analyser</translation>
    </message>
    <message>
        <source>仪器类型</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Software Ver</translation>
    </message>
    <message>
        <source>4G库版本</source>
        <translation>4G lib ver</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Device Ver</translation>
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
        <translation>Previous step</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Start test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Sample loading timed out. Pull the card and retry, or use another card</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Add whole blood up to the mark of the anticoagulant tube and invert it to mix</translation>
    </message>
    <message>
        <source>②请加入100μL全血样本</source>
        <translation>② Add 100 μL of the whole blood sample</translation>
    </message>
    <message>
        <source>①采集静脉血 ≥600 μL，并于 30 s 内转移 500 μL 至配备的 EDTA-K2 抗凝采血管中，随即上下颠倒混匀 10 次。</source>
        <translation>① Collect at least 600 μL of venous blood and within 30 s transfer 500 μL into the supplied EDTA-K2 anticoagulant tube, then invert it 10 times to mix.</translation>
    </message>
    <message>
        <source>②使用移液器吸取 100 μL 抗凝血加入到稀释液中，上下颠倒混匀 10 次。</source>
        <translation>② With a pipette, add 100 μL of the anticoagulated blood to the diluent and invert it 10 times to mix.</translation>
    </message>
    <message>
        <source>③用移液枪吸取100 μL样本，悬空滴加至检测卡内孔，点击开始检测。</source>
        <translation>③ With a pipette, drop 100 μL of the sample into the inner well of the card without touching it, then tap Start test.</translation>
    </message>
</context>
<context>
    <name>AddFibWidget</name>
    <message>
        <source>上一步</source>
        <translation>Previous step</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Start test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Sample loading timed out. Pull the card and retry, or use another card</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Add whole blood up to the mark of the anticoagulant tube and invert it to mix</translation>
    </message>
    <message>
        <source>②取 200μL 全血样本置于稀释液管中，上下颠倒混匀</source>
        <translation>② Put 200 μL of the whole blood sample into the diluent tube and invert it to mix</translation>
    </message>
    <message>
        <source>③请加入 100μL 稀释后的全血样本</source>
        <translation>③ Add 100 μL of the diluted whole blood sample</translation>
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
        <translation>Enter the Wi-Fi name.</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the Wi-Fi password.</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Connection failed.</translation>
    </message>
    <message>
        <source>正在连接中...</source>
        <translation>Connecting…</translation>
    </message>
</context>
<context>
    <name>AddSampleWidget</name>
    <message>
        <source>①请拔掉针头
     排出气泡</source>
        <translation>① Remove the needle
     and expel the air bubbles</translation>
    </message>
    <message>
        <source>②请在采血后30s内
    悬空滴加足量样本</source>
        <translation>② Within 30 s of drawing the blood,
    drop enough sample without touching</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Previous step</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Start test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Sample loading timed out. Pull the card and retry, or use another card</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Countdown</translation>
    </message>
</context>
<context>
    <name>AddSampleWindow</name>
    <message>
        <source>样本准备</source>
        <translation>Sample preparation</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test item</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Sample type</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Pet name</translation>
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
        <translation>Advanced</translation>
    </message>
    <message>
        <source>请输入高级维护密码</source>
        <translation>Enter advanced maintenance password.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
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
        <translation>Advanced</translation>
    </message>
    <message>
        <source>云服务测试</source>
        <translation>Cloud Test</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Restore Settings</translation>
    </message>
    <message>
        <source>屏幕校准</source>
        <translation>Screen Cal.</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Import Data</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Base parameters</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Heating Test</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Regional Settings</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>AgingWidget</name>
    <message>
        <source>常温老化</source>
        <translation>Normal-temp
aging</translation>
    </message>
    <message>
        <source>高温老化</source>
        <translation>High-temp
aging</translation>
    </message>
</context>
<context>
    <name>AreaConfig</name>
    <message>
        <source>未找到区域配置文件</source>
        <translation>Regional configuration file not found</translation>
    </message>
    <message>
        <source>无法打开配置文件</source>
        <translation>Could not open the configuration file</translation>
    </message>
    <message>
        <source>读取配置文件失败</source>
        <translation>Could not read the configuration file</translation>
    </message>
    <message>
        <source>配置数据解密失败</source>
        <translation>Could not decrypt the configuration data</translation>
    </message>
    <message>
        <source>配置文件CRC校验失败</source>
        <translation>The configuration file failed its CRC check</translation>
    </message>
    <message>
        <source>区域配置包含无法保存的字符</source>
        <translation>The regional configuration holds characters that cannot be saved</translation>
    </message>
    <message>
        <source>仪器配置编号为空</source>
        <translation>The device configuration ID is empty.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB drive not found. Insert and try again.</translation>
    </message>
    <message>
        <source>解压区域配置文件失败</source>
        <translation>Could not extract the regional configuration file</translation>
    </message>
    <message>
        <source>复制logo文件失败</source>
        <translation>Failed to copy the logo file</translation>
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
        <translation>Regional Settings</translation>
    </message>
    <message>
        <source>配置编号</source>
        <translation>Config no.</translation>
    </message>
    <message>
        <source>服务器</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>中国大陆</source>
        <translation>Mainland China</translation>
    </message>
    <message>
        <source>国外</source>
        <translation>Abroad</translation>
    </message>
    <message>
        <source>时间同步</source>
        <translation>Auto. Time Sync</translation>
    </message>
    <message>
        <source>Wi-Fi功能</source>
        <translation>Wi-Fi Function</translation>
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
        <translation>Cloud Services</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>Remote upgrade</translation>
    </message>
    <message>
        <source>时序更新</source>
        <translation>Timing update</translation>
    </message>
    <message>
        <source>检测数据上报</source>
        <translation>Upload of detection data</translation>
    </message>
    <message>
        <source>Varnel定制</source>
        <translation>Varnel Customization</translation>
    </message>
</context>
<context>
    <name>BloodTypeAlgoThread</name>
    <message>
        <source>血型检测拍照失败</source>
        <translation>Blood typing photo capture failed.</translation>
    </message>
    <message>
        <source>血型检测采样数据格式错误</source>
        <translation>Blood typing sampling data format error.</translation>
    </message>
    <message>
        <source>血型检测采样数据接收超时</source>
        <translation>Timed out while receiving blood typing sampling data.</translation>
    </message>
    <message>
        <source>血型检测拍照超时</source>
        <translation>Blood typing photo capture timed out.</translation>
    </message>
    <message>
        <source>血型检测图像保存失败</source>
        <translation>Failed to save the blood typing image.</translation>
    </message>
    <message>
        <source>血型算法执行超时</source>
        <translation>Blood typing algorithm execution timed out.</translation>
    </message>
    <message>
        <source>血型算法执行失败</source>
        <translation>Blood typing algorithm execution failed.</translation>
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
        <translation>Initialising…</translation>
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
        <translation>Verifying card information</translation>
    </message>
    <message>
        <source>二维码解析错误
 请拔卡重试或更换检测卡</source>
        <translation>Code cannot be parsed
Pull the card and retry, or use another card</translation>
    </message>
    <message>
        <source>血型检测定位图获取失败，请拔卡重试</source>
        <translation>The blood-typing locating image was not obtained. Pull the card and retry</translation>
    </message>
    <message>
        <source>当前试剂已过期XX天。
如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?</source>
        <translation>The reagent has expired (days since expiry: XX).
If you continue, the results cannot be guaranteed. Continue?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>The card has expired
Use a card within its validity</translation>
    </message>
    <message>
        <source>此卡为自检卡，请插入检测卡</source>
        <translation>This is a self-check card. Insert a test card</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Blood typing</translation>
    </message>
</context>
<context>
    <name>CloudServerSettingWidget</name>
    <message>
        <source>云服务测试</source>
        <translation>Cloud Test</translation>
    </message>
    <message>
        <source>启用云服务器</source>
        <translation>Enable Cloud Server</translation>
    </message>
    <message>
        <source>启用测试服务器</source>
        <translation>Enable Test Server</translation>
    </message>
    <message>
        <source>信号强度</source>
        <translation>Signal Strength</translation>
    </message>
    <message>
        <source>Ping状态</source>
        <translation>Ping Status</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP Address</translation>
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
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>自检</source>
        <translation>Self-Check</translation>
    </message>
    <message>
        <source>正在查找U盘,请稍候...</source>
        <translation>Searching for USB drive…</translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>生产日期</source>
        <translation>Prod date</translation>
    </message>
</context>
<context>
    <name>DustFilterReminderDialog</name>
    <message>
        <source>稍后</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>已更换</source>
        <translation>Replaced</translation>
    </message>
    <message>
        <source>防尘棉到期提醒</source>
        <translation>Dust-proof Cotton Expiry Reminder</translation>
    </message>
    <message>
        <source>防尘棉已超过30天未更换，请及时更换防尘棉。</source>
        <translation>The dust-proof cotton has not been replaced for over 30 days. Please replace it promptly.</translation>
    </message>
</context>
<context>
    <name>EditDoctorDialog</name>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Please enter the doctor name</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Laboratory doctor</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Attending doctor</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <translation>Upgrading. Do not turn off…</translation>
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
        <translation>Export</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <source>请选择导出数据</source>
        <translation>Select data.</translation>
    </message>
    <message>
        <source> 测试数据</source>
        <translation>Test Data</translation>
    </message>
    <message>
        <source> 质控数据</source>
        <translation>QC Data</translation>
    </message>
    <message>
        <source> 自检数据</source>
        <translation>Self-check Data</translation>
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
        <translation>Result</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End Time</translation>
    </message>
</context>
<context>
    <name>ExportingDialog</name>
    <message>
        <source>正在导出</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <source>正在导出，请稍候...</source>
        <translation>Exporting…</translation>
    </message>
</context>
<context>
    <name>FileShowDialog</name>
    <message>
        <source>选择文件</source>
        <translation>Select file</translation>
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
        <translation>Heating Test</translation>
    </message>
    <message>
        <source>温控测试</source>
        <translation>Temp. Test</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>热学温度</source>
        <translation>Thermal Temp.</translation>
    </message>
</context>
<context>
    <name>HeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Heating</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test item</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Sample type</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Pet name</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Card lot</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Heating timed out. Pull the card and try again, or contact customer service</translation>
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
        <translation>Address</translation>
    </message>
</context>
<context>
    <name>ImportSelectDialog</name>
    <message>
        <source>选择导入类型</source>
        <translation>Select data type to import.</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Import Data</translation>
    </message>
    <message>
        <source>导入定标</source>
        <translation>Import calibration</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Do not turn off or remove USB.</translation>
    </message>
</context>
<context>
    <name>ImportingDialog</name>
    <message>
        <source>正在导入</source>
        <translation>Importing…</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Do not turn off or remove USB.</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>请输入样本编号</source>
        <translation>Please enter the sample ID</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Pet name</translation>
    </message>
    <message>
        <source>宠物性别</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>雄性（已绝育）</source>
        <translation>Male (Neutered)</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Female (Spayed)</translation>
    </message>
    <message>
        <source>宠物年龄</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>Years</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Months</translation>
    </message>
    <message>
        <source>周</source>
        <translation>Weeks</translation>
    </message>
    <message>
        <source>天</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>Test item:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>Sample type:</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>请选择动物种类</source>
        <translation>Please choose the species</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Feline</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Canine</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equine</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>样本编号输入错误，不能全部为0</source>
        <translation>Invalid sample ID: it cannot be all zeros</translation>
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
        <translation>Insert a test card</translation>
    </message>
    <message>
        <source>*请插入检测卡后采集样本，“滴”声后，插卡成功</source>
        <translation>*Insert the card before collecting the sample; the beep confirms that the card is in</translation>
    </message>
</context>
<context>
    <name>InstallCodeThread</name>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB drive not found. Insert and try again.</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>Calibration file not found.</translation>
    </message>
    <message>
        <source>定标文件名错误</source>
        <translation>Calibration file name error.</translation>
    </message>
    <message>
        <source>解压定标文件失败</source>
        <translation>Failed to unzip calibration file.</translation>
    </message>
    <message>
        <source>定标压缩文件错误</source>
        <translation>Calibration compressed file error.</translation>
    </message>
    <message>
        <source>定标文件错误</source>
        <translation>Calibration file error.</translation>
    </message>
    <message>
        <source>数据库操作错误</source>
        <translation>Database operation error.</translation>
    </message>
    <message>
        <source>定标文件版本低，无法导入</source>
        <translation>Import failed – calibration file version too old.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Import successful. The device will restart.</translation>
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
        <translation>Invalid test results could not be uploaded to LIS.</translation>
    </message>
    <message>
        <source>上传LIS失败</source>
        <translation>Upload of LIS failed</translation>
    </message>
    <message>
        <source>上传LIS成功</source>
        <translation>LIS Upload Successful.</translation>
    </message>
    <message>
        <source>LIS拒绝了结果，将再次发送</source>
        <translation>The LIS refused the result; it will be sent again.</translation>
    </message>
    <message>
        <source>LIS尚未确认结果，将再次发送</source>
        <translation>The LIS has not confirmed the result yet; it will be sent again.</translation>
    </message>
</context>
<context>
    <name>ListSettingWidget</name>
    <message>
        <source>LIS设置</source>
        <translation>LIS Settings</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Enter IP address.</translation>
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
        <translation>Enter port number.</translation>
    </message>
</context>
<context>
    <name>McuParamWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Base parameters</translation>
    </message>
    <message>
        <source>泵参数</source>
        <translation>Pressure Pump Information</translation>
    </message>
    <message>
        <source>泵1周期</source>
        <translation>Pump 1 Cycle</translation>
    </message>
    <message>
        <source>泵2周期</source>
        <translation>Pump 2 Cycle</translation>
    </message>
    <message>
        <source>泵3周期</source>
        <translation>Pump 3 Cycle</translation>
    </message>
    <message>
        <source>泵4周期</source>
        <translation>Pump 4 Cycle</translation>
    </message>
    <message>
        <source>LED参数</source>
        <translation>LED Information</translation>
    </message>
    <message>
        <source>LED1亮度</source>
        <translation>LED 1 Brightness</translation>
    </message>
    <message>
        <source>LED2亮度</source>
        <translation>LED 2 Brightness</translation>
    </message>
    <message>
        <source>LED3亮度</source>
        <translation>LED 3 Brightness</translation>
    </message>
    <message>
        <source>LED4亮度</source>
        <translation>LED 4 Brightness</translation>
    </message>
    <message>
        <source>LED5亮度</source>
        <translation>LED 5 Brightness</translation>
    </message>
    <message>
        <source>LED6亮度</source>
        <translation>LED 6 Brightness</translation>
    </message>
    <message>
        <source>LED7亮度</source>
        <translation>LED 7 Brightness</translation>
    </message>
    <message>
        <source>LED8亮度</source>
        <translation>LED 8 Brightness</translation>
    </message>
    <message>
        <source>LED9亮度</source>
        <translation>LED 9 Brightness</translation>
    </message>
    <message>
        <source>LED10亮度</source>
        <translation>LED 10 Brightness</translation>
    </message>
</context>
<context>
    <name>NewCalendarWidget</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>Sun.</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>Mon.</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>Tue.</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Wed.</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Thu.</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Fri.</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>Sat.</translation>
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
        <translation>Mar.</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>Apr.</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>May</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>Jun.</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>Jul.</translation>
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
        <translation>Oct.</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>Nov.</translation>
    </message>
    <message>
        <source>十二月</source>
        <translation>Dec.</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End Time</translation>
    </message>
</context>
<context>
    <name>NewDoctorDialog</name>
    <message>
        <source>新增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Please enter the doctor name</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Laboratory doctor</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Attending doctor</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <translation>Pressure calibration</translation>
    </message>
    <message>
        <source>NTC校准</source>
        <translation>NTC calibration</translation>
    </message>
    <message>
        <source>LED校准</source>
        <translation>LED calibration</translation>
    </message>
    <message>
        <source>泵周期校准</source>
        <translation>Pump period calibration</translation>
    </message>
</context>
<context>
    <name>ParamCheckWidget</name>
    <message>
        <source>常温压力检验</source>
        <translation>Normal-temperature pressure check</translation>
    </message>
    <message>
        <source>高温压力检验</source>
        <translation>High-temperature pressure check</translation>
    </message>
    <message>
        <source>NTC检验</source>
        <translation>NTC check</translation>
    </message>
    <message>
        <source>LED检验</source>
        <translation>LED check</translation>
    </message>
    <message>
        <source>泵周期检验</source>
        <translation>Pump period check</translation>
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
        <translation>Preferences</translation>
    </message>
    <message>
        <source>样本编号规则</source>
        <translation>Sample Numbering Rules</translation>
    </message>
    <message>
        <source>样本编号录入方式</source>
        <translation>Sample ID Entry Method</translation>
    </message>
    <message>
        <source>自动递增</source>
        <translation>Auto Increment</translation>
    </message>
    <message>
        <source>手动输入</source>
        <translation>Manual Entry</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>开机后下一个样本编号</source>
        <translation>Next sample ID after startup</translation>
    </message>
    <message>
        <source>开机继续关机前的样本编号</source>
        <translation>Continue from last
sample ID before shutdown</translation>
    </message>
    <message>
        <source>FIB单位</source>
        <translation>FIB unit</translation>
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
        <translation>Ref. Range</translation>
    </message>
    <message>
        <source>加样提醒</source>
        <translation>Add sample reminder</translation>
    </message>
    <message>
        <source>提醒频次</source>
        <translation>Reminder Frequency</translation>
    </message>
    <message>
        <source>2.5分钟</source>
        <translation>2.5&#xa0;minutes</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5&#xa0;minutes</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10&#xa0;minutes</translation>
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
        <translation>Connection Method</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Enter IP address.</translation>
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
        <translation>Enter port number.</translation>
    </message>
    <message>
        <source>无效数据上传Plexa</source>
        <translation>Invalid data uploaded to Plexa.</translation>
    </message>
</context>
<context>
    <name>ProductionMain</name>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>QCAddSampleWidget</name>
    <message>
        <source>请加入质控品</source>
        <translation>Add QC cartridge.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC Lot No.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot No.</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Start Test</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Sample loading timeout. Remove and reinsert or replace the cartridge.</translation>
    </message>
</context>
<context>
    <name>QCCardInfoCheckWidget</name>
    <message>
        <source>暂不支持血型质控，请更换凝血检测卡</source>
        <translation>Blood typing QC is not supported yet. Please replace with a coagulation test cartridge.</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Expired cartridge.
Replace the cartridge.</translation>
    </message>
</context>
<context>
    <name>QCHeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Heating in progress.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC Lot No.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot No.</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Heating timeout. Please remove and reinsert the cartridge or contact support.</translation>
    </message>
</context>
<context>
    <name>QCInputInformationWidget</name>
    <message>
        <source>质控设置</source>
        <translation>QC Settings</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC Lot No.</translation>
    </message>
    <message>
        <source>请输入质控品批号</source>
        <translation>Enter QC lot number.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot No.</translation>
    </message>
    <message>
        <source>质控品水平</source>
        <translation>QC Level</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Lower Limit</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Upper Limit</translation>
    </message>
    <message>
        <source>aPTT</source>
        <translation>aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT下限</source>
        <translation>Enter aPTT lower limit</translation>
    </message>
    <message>
        <source>请输入aPTT上限</source>
        <translation>Enter aPTT upper limit</translation>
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
        <translation>Enter PT lower limit</translation>
    </message>
    <message>
        <source>请输入PT上限</source>
        <translation>Enter PT upper limit</translation>
    </message>
    <message>
        <source>FIB</source>
        <translation>FIB</translation>
    </message>
    <message>
        <source>请输入FIB下限</source>
        <translation>Enter FIB lower limit</translation>
    </message>
    <message>
        <source>请输入FIB上限</source>
        <translation>Enter FIB upper limit</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>TT</translation>
    </message>
    <message>
        <source>请输入TT下限</source>
        <translation>Enter TT lower limit</translation>
    </message>
    <message>
        <source>请输入TT上限</source>
        <translation>Enter TT upper limit</translation>
    </message>
    <message>
        <source>请输入ACT下限</source>
        <translation>Enter ACT lower limit</translation>
    </message>
    <message>
        <source>请输入ACT上限</source>
        <translation>Enter ACT upper limit</translation>
    </message>
    <message>
        <source>质控品批号不存在</source>
        <translation>The QC lot number does not exist.</translation>
    </message>
    <message>
        <source>质控品水平和批次不一致</source>
        <translation>The QC level and lot do not match.</translation>
    </message>
    <message>
        <source>FIB上下限必须为非负整数</source>
        <translation>FIB upper and lower limits must be non-negative integers.</translation>
    </message>
    <message>
        <source>FIB上下限最多保留两位小数</source>
        <translation>FIB upper and lower limits can have at most two decimal places.</translation>
    </message>
</context>
<context>
    <name>QCQueryWidget</name>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End Time</translation>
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
        <translation>QC Result</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC Lot No.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot No.</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Start Time</translation>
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
        <translation>Insert test cartridge.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Are you sure you want to cancel the test?</translation>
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
        <translation>QC Result</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>QC Lot No.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot No.</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Start Time</translation>
    </message>
</context>
<context>
    <name>QCTestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Testing</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>The previous test has not ended; try again later</translation>
    </message>
</context>
<context>
    <name>QCqueryResultsWidget</name>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>超时</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>打开工装串口失败</source>
        <translation>Opening the fixture serial port failed</translation>
    </message>
    <message>
        <source>工装状态错误</source>
        <translation>Fixture status error</translation>
    </message>
    <message>
        <source>校准超时</source>
        <translation>Calibration timed out</translation>
    </message>
    <message>
        <source>温度不稳定</source>
        <translation>Temperature not stable</translation>
    </message>
    <message>
        <source>检测偏差过大</source>
        <translation>The deviation in the test result is too large.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>正在升级，请稍侯...</source>
        <translation>Upgrading…</translation>
    </message>
    <message>
        <source>升级失败,请重试</source>
        <translation>Upgrade failed. Try again.</translation>
    </message>
    <message>
        <source>升级包错误</source>
        <translation>Upgrade file error.</translation>
    </message>
    <message>
        <source>未发现升级文件</source>
        <translation>Upgrade file not found.</translation>
    </message>
    <message>
        <source>国际日期变更线西</source>
        <translation>West of the International Date Line</translation>
    </message>
    <message>
        <source>中途岛，萨摩亚群岛</source>
        <translation>Midway Island, Samoan Islands</translation>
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
        <translation>Pacific Time (United States and Canada), Tijuana</translation>
    </message>
    <message>
        <source>山地时间(美国和加拿大)</source>
        <translation>Mountain Time (United States and Canada)</translation>
    </message>
    <message>
        <source>中部时间(美国和加拿大)，墨西哥城</source>
        <translation>Central Time (United States and Canada), Mexico City</translation>
    </message>
    <message>
        <source>东部时间(美国和加拿大)，波哥大，利马</source>
        <translation>Eastern Time (United States and Canada), Bogotá, Lima</translation>
    </message>
    <message>
        <source>大西洋时间(加拿大)，加拉加斯，拉巴斯</source>
        <translation>Atlantic Time (Canada), Caracas, La Paz</translation>
    </message>
    <message>
        <source>纽芬兰</source>
        <translation>Newfoundland</translation>
    </message>
    <message>
        <source>巴西利亚，布宜诺斯艾利斯，乔治敦</source>
        <translation>Brasília, Buenos Aires, Georgetown</translation>
    </message>
    <message>
        <source>中大西洋</source>
        <translation>Mid-Atlantic</translation>
    </message>
    <message>
        <source>亚速尔群岛，佛得角群岛</source>
        <translation>Azores, Cape Verde Islands</translation>
    </message>
    <message>
        <source>都柏林，爱丁堡，伦敦，里斯本</source>
        <translation>Dublin, Edinburgh, London, Lisbon</translation>
    </message>
    <message>
        <source>阿姆斯特丹，柏林，罗马，巴黎，马德里</source>
        <translation>Amsterdam, Berlin, Rome, Paris, Madrid</translation>
    </message>
    <message>
        <source>雅典，伊斯坦布尔，开罗，赫尔辛基</source>
        <translation>Athens, Istanbul, Cairo, Helsinki</translation>
    </message>
    <message>
        <source>莫斯科，圣彼得堡，内罗毕，科威特，利雅得</source>
        <translation>Moscow, St. Petersburg, Nairobi, Kuwait City, Riyadh</translation>
    </message>
    <message>
        <source>德黑兰</source>
        <translation>Tehran</translation>
    </message>
    <message>
        <source>阿布扎比，巴库，马斯喀特，第比利斯</source>
        <translation>Abu Dhabi, Baku, Muscat, Tbilisi</translation>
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
        <translation>Chennai, Kolkata, Mumbai, New Delhi</translation>
    </message>
    <message>
        <source>加德满都</source>
        <translation>Kathmandu</translation>
    </message>
    <message>
        <source>阿拉木图，达卡，新西伯利亚</source>
        <translation>Almaty, Dhaka, Novosibirsk</translation>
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
        <translation>Beijing, Chongqing, Hong Kong Special Administrative Region, Urumqi</translation>
    </message>
    <message>
        <source>东京，首尔，大阪，札幌，雅库茨克</source>
        <translation>Tokyo, Seoul, Osaka, Sapporo, Yakutsk</translation>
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
        <translation>Magadan, Solomon Islands, New Caledonia</translation>
    </message>
    <message>
        <source>奥克兰，惠灵顿，斐济，马绍尔群岛</source>
        <translation>Auckland, Wellington, Fiji, Marshall Islands</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>未发现适用本机区域的升级文件</source>
        <translation>No upgrade file applicable to this instrument&apos;s region was found.</translation>
    </message>
    <message>
        <source>升级包版本过低！</source>
        <translation>Upgrade file version too low.</translation>
    </message>
    <message>
        <source>压缩包解析异常!</source>
        <translation>Upgrade file error.</translation>
    </message>
    <message>
        <source>升级包异常,无法升级</source>
        <translation>Upgrade file error. Unable to upgrade.</translation>
    </message>
    <message>
        <source>升级成功，请点击确定按钮重启仪器</source>
        <translation>Upgrade successful. Click OK to restart device.</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>测试已结束，请及时拔卡</source>
        <translation>The test has ended. Please remove the cartridge promptly.</translation>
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
        <translation>Type A</translation>
    </message>
    <message>
        <source>B型</source>
        <translation>Type B</translation>
    </message>
    <message>
        <source>AB型</source>
        <translation>Type AB</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <source>仪器重启中，请稍侯...</source>
        <translation>Restarting…</translation>
    </message>
    <message>
        <source>泵组件电压异常</source>
        <translation>Pump voltage error</translation>
    </message>
    <message>
        <source>光学组件采样差值异常</source>
        <translation>Optical sampling difference out of range</translation>
    </message>
    <message>
        <source>开机压力异常</source>
        <translation>Start-up pressure error</translation>
    </message>
    <message>
        <source>内置二维码解码错误</source>
        <translation>Built-in code could not be decoded</translation>
    </message>
    <message>
        <source>上下位机通讯异常</source>
        <translation>Communication with the control board failed</translation>
    </message>
    <message>
        <source>状态灯通讯异常</source>
        <translation>Communication with the status light failed</translation>
    </message>
    <message>
        <source>加热组件获取温度超出范围</source>
        <translation>Heater temperature out of range</translation>
    </message>
    <message>
        <source>读取环境参数错误</source>
        <translation>Error reading the ambient readings</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Canine</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Feline</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equine</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>犬</source>
        <translation>Canine</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>已绝育</source>
        <translation>Neutered</translation>
    </message>
    <message>
        <source>雄性(已绝育)</source>
        <translation>Male (Castrated)</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Female (Spayed)</translation>
    </message>
    <message>
        <source>活化部分凝血活酶时间</source>
        <translation>Activated Partial Thromboplastin Time</translation>
    </message>
    <message>
        <source>凝血酶原时间</source>
        <translation>Prothrombin Time</translation>
    </message>
    <message>
        <source>纤维蛋白原</source>
        <translation>Fibrinogen</translation>
    </message>
    <message>
        <source>凝血酶时间</source>
        <translation>Thrombin Time</translation>
    </message>
    <message>
        <source>活化凝血时间</source>
        <translation>Activated Clotting Time</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Initialising…</translation>
    </message>
    <message>
        <source>attending</source>
        <translation>attending</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Attending doctor</translation>
    </message>
    <message>
        <source>laboratory</source>
        <translation>laboratory</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Laboratory doctor</translation>
    </message>
    <message>
        <source>数据加密密钥文件缺失或无法读取</source>
        <translation>Cipher key file missing or unreadable</translation>
    </message>
    <message>
        <source>凝血平台</source>
        <translation>Coagulation platform</translation>
    </message>
    <message>
        <source>抗凝全血</source>
        <translation>Citrated whole blood</translation>
    </message>
    <message>
        <source>新鲜全血</source>
        <translation>Fresh whole blood</translation>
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
        <translation>Fault code</translation>
    </message>
    <message>
        <source>故障描述</source>
        <translation>Fault description</translation>
    </message>
    <message>
        <source>触发时间</source>
        <translation>Occurred</translation>
    </message>
    <message>
        <source>仪器发生故障,请重启仪器清除故障?</source>
        <translation>A fault occurred. Restart the instrument to clear it?</translation>
    </message>
    <message>
        <source>自检卡压力值异常</source>
        <translation>Self-check card pressure abnormal</translation>
    </message>
    <message>
        <source>自检卡反射值超出范围</source>
        <translation>Self-check card reflectance out of range</translation>
    </message>
    <message>
        <source>自检卡二维码解析错误</source>
        <translation>Self-check card code unreadable</translation>
    </message>
    <message>
        <source>加热组件温升异常</source>
        <translation>Heater temperature rise abnormal</translation>
    </message>
    <message>
        <source>确定要取消自检测试</source>
        <translation>Cancel the self-check?</translation>
    </message>
    <message>
        <source>请拔出自检卡</source>
        <translation>Please remove the self-check card</translation>
    </message>
    <message>
        <source>此卡为检测卡,请插入自检卡</source>
        <translation>This is a test card. Please insert the self-check card</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Cancel the test?</translation>
    </message>
    <message>
        <source>插卡自检</source>
        <translation>Card check</translation>
    </message>
    <message>
        <source>开机自检</source>
        <translation>Start-up check</translation>
    </message>
    <message>
        <source>测试自检</source>
        <translation>Test check</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>检测卡校验失败
请拔卡重试或更换检测卡</source>
        <translation>Card check failed
Pull the card and retry, or use another card</translation>
    </message>
    <message>
        <source>此检测卡已使用或流道压力异常
 请拔卡重试或更换检测卡</source>
        <translation>The card has been used or its channel pressure is abnormal
Pull the card and retry, or use another card</translation>
    </message>
    <message>
        <source>检测卡反射率超出范围
 请拔卡重试或更换检测卡</source>
        <translation>The card&apos;s reflectance is out of range
Pull the card and retry, or use another card</translation>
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
        <translation>Algorithm error</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Ref. Range</translation>
    </message>
    <message>
        <source>请拔出无效的检测卡</source>
        <translation>Pull out the invalid test card</translation>
    </message>
    <message>
        <source>泵组件实时电压异常</source>
        <translation>Pump voltage fault during the test</translation>
    </message>
    <message>
        <source>光学组件实时采样异常</source>
        <translation>Optical sampling fault during the test</translation>
    </message>
    <message>
        <source>压力实时读取异常</source>
        <translation>Pressure reading fault during the test</translation>
    </message>
    <message>
        <source>样本量不足</source>
        <translation>Not enough sample</translation>
    </message>
    <message>
        <source>样本量过多</source>
        <translation>Too much sample</translation>
    </message>
    <message>
        <source>此检测卡已使用过</source>
        <translation>This test card has already been used</translation>
    </message>
    <message>
        <source>样本已凝固或HCT值超出范围</source>
        <translation>The sample has clotted or its HCT is out of range</translation>
    </message>
    <message>
        <source>仪器测试过程中检测卡被拔出</source>
        <translation>The test card was pulled out during the test</translation>
    </message>
    <message>
        <source>未检测到样本</source>
        <translation>No sample detected</translation>
    </message>
    <message>
        <source>检测卡漏气</source>
        <translation>The test card leaks air</translation>
    </message>
    <message>
        <source>测试流道初始压力异常</source>
        <translation>Initial pressure of the test channel is abnormal</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Blood Typing</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>上传LIS</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>选中检测数据后再删除</source>
        <translation>Select test data before deleting.</translation>
    </message>
    <message>
        <source>请确认是否删除</source>
        <translation>Confirm deletion.</translation>
    </message>
    <message>
        <source>先选择结果再查看详细信息</source>
        <translation>Select the result first and then view the detailed information.</translation>
    </message>
    <message>
        <source>先选择结果再上传</source>
        <translation>Select results before uploading.</translation>
    </message>
    <message>
        <source>仪器未连接LIS</source>
        <translation>Device not connected to LIS.</translation>
    </message>
    <message>
        <source>开始时间不能大于结束时间</source>
        <translation>Start time must be before end time.</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Error code:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>质控结果</source>
        <translation>QC Result</translation>
    </message>
    <message>
        <source>质控测试</source>
        <translation>QC Test</translation>
    </message>
    <message>
        <source>上限值必须大于下限值</source>
        <translation>The upper limit must be greater than the lower limit.</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>质控范围</source>
        <translation>QC Range</translation>
    </message>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Remove the used cartridge.</translation>
    </message>
    <message>
        <source>IP地址不合法;</source>
        <translation>Invalid IP address.</translation>
    </message>
    <message>
        <source>输入端口超出有效范围;</source>
        <translation>The port number is invalid.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Failed to save</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Settings saved.</translation>
    </message>
    <message>
        <source>确认不保存？</source>
        <translation>Do not save?</translation>
    </message>
    <message>
        <source>猫血型检测</source>
        <translation>Feline Blood Typing</translation>
    </message>
    <message>
        <source>犬血型检测</source>
        <translation>Canine Blood Typing</translation>
    </message>
    <message>
        <source>(已保存)</source>
        <translation>(Saved)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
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
        <translation>Ping(Wired)</translation>
    </message>
    <message>
        <source>IP地址不合法</source>
        <translation>Invalid IP address.</translation>
    </message>
    <message>
        <source>端口超出5001~65535的范围</source>
        <translation>Port out of range 5001~65535.</translation>
    </message>
    <message>
        <source>保存成功，请重启仪器</source>
        <translation>The operation was successful. Please restart the instrument.</translation>
    </message>
    <message>
        <source>保存成功,仪器将自动重启</source>
        <translation>Save successful. The device will restart.</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>未获取到IP地址，是否保存</source>
        <translation>Failed to obtain IP address; save anyway?</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Save successful.</translation>
    </message>
    <message>
        <source>网络参数设置失败</source>
        <translation>Network settings failed.</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Wi-Fi密码错误，请重新输入</source>
        <translation>Wi-Fi password is incorrect. Try again.</translation>
    </message>
    <message>
        <source>Wi-Fi名或密码错误，请重新输入</source>
        <translation>Wi-Fi name or password is incorrect. Try again.</translation>
    </message>
    <message>
        <source>无法连接Wi-Fi</source>
        <translation>Unable to connect to Wi-Fi.</translation>
    </message>
    <message>
        <source>添加网络</source>
        <translation>Add Network</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Connect to Network</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Connection successful.</translation>
    </message>
    <message>
        <source>连接失败,Wi-Fi无法连接</source>
        <translation>Connection failed. Unable to connect to Wi-Fi.</translation>
    </message>
    <message>
        <source>Wi-Fi已断开,请重新连接</source>
        <translation>Wi-Fi connection has been lost. Please reconnect.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>USB drive not found. Insert and try again.</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>配置文件导入成功,仪器将自动重启</source>
        <translation>Configuration imported. The device will restart.</translation>
    </message>
    <message>
        <source>无可用数据</source>
        <translation>No available data.</translation>
    </message>
    <message>
        <source>导出数据成功</source>
        <translation>Export successful</translation>
    </message>
    <message>
        <source>数据导出失败</source>
        <translation>Export failed.</translation>
    </message>
    <message>
        <source>导入数据不存在</source>
        <translation>Data not found.</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Import failed.</translation>
    </message>
    <message>
        <source>数据库正忙,导入失败,请稍后重试</source>
        <translation>The database is busy. Import failed; please try again later.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Import successful. The device will restart.</translation>
    </message>
    <message>
        <source>数据库文件无效,导入失败</source>
        <translation>The database file is not valid. Import failed.</translation>
    </message>
    <message>
        <source>仪器存储空间不足,导入失败</source>
        <translation>Not enough storage on the device. Import failed.</translation>
    </message>
    <message>
        <source>仪器所有数据将被清除，是否继续？</source>
        <translation>All data on the device will be erased. Continue?</translation>
    </message>
    <message>
        <source>仪器正在恢复出厂设备，请稍侯...</source>
        <translation>Restoring default settings…</translation>
    </message>
    <message>
        <source>确定需要屏幕校准</source>
        <translation>Calibrate the screen?</translation>
    </message>
    <message>
        <source>确定需要屏幕校准？</source>
        <translation>Calibrate the screen?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有定标，是否继续?</source>
        <translation>Importing will overwrite existing calibration. Continue?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有数据，是否继续?</source>
        <translation>Importing will overwrite existing data. Continue?</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>加热中...</source>
        <translation>Heating...</translation>
    </message>
    <message>
        <source>加热完成</source>
        <translation>Heating complete.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行温控测试</source>
        <translation>Insert a test cartridge for thermal test.</translation>
    </message>
    <message>
        <source>压力超出范围</source>
        <translation>Pressure out of range</translation>
    </message>
    <message>
        <source>温度超出范围</source>
        <translation>Temperature out of range</translation>
    </message>
    <message>
        <source>请插入检测卡再进行检验</source>
        <translation>Please insert a test card before checking.</translation>
    </message>
    <message>
        <source>压力振幅偏小</source>
        <translation>pressure amplitude too small</translation>
    </message>
    <message>
        <source>泵输出值偏大</source>
        <translation>pump output too high</translation>
    </message>
    <message>
        <source>泵输出值偏小</source>
        <translation>pump output too low</translation>
    </message>
    <message>
        <source>LED校准失败,中途拔卡</source>
        <translation>LED calibration failed, card pulled midway</translation>
    </message>
    <message>
        <source>LED值超出范围</source>
        <translation>LED value out of range</translation>
    </message>
    <message>
        <source>输入密码错误</source>
        <translation>Incorrect password</translation>
    </message>
    <message>
        <source>U盘容量不足</source>
        <translation>USB drive capacity insufficient.</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Lower Limit</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Upper Limit</translation>
    </message>
    <message>
        <source>下限或上限输入不能为空</source>
        <translation>Lower or upper limit cannot be empty.</translation>
    </message>
    <message>
        <source>下限不能大于或等于上限</source>
        <translation>The upper limit must be greater than the lower limit.</translation>
    </message>
    <message>
        <source>下限不能小于XX</source>
        <translation>The lower limit cannot be less than XX.</translation>
    </message>
    <message>
        <source>上限不能大于XX</source>
        <translation>The upper limit cannot be greater than XX.</translation>
    </message>
    <message>
        <source>恢复出厂设置失败</source>
        <translation>Failed to restore settings</translation>
    </message>
    <message>
        <source>板卡保存的参数未知</source>
        <translation>Values saved on the control board unknown</translation>
    </message>
    <message>
        <source>板卡已重启，请重新进行此项</source>
        <translation>The control board restarted. Please run this step again.</translation>
    </message>
    <message>
        <source>时间设置失败,其他设置已保存</source>
        <translation>Clock not set; the other settings were saved</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，未能清除的文件或文件夹：XX</source>
        <translation>The factory reset did not finish. Files or folders not cleared: XX</translation>
    </message>
    <message>
        <source>上次升级未能完成，后续升级无法安装，请联系客服</source>
        <translation>The last upgrade could not be finished. No further upgrade can be installed. Please contact customer service.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除</source>
        <translation>The factory reset did not finish. Old records in the database were not cleared</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除，未能清除的文件或文件夹：XX</source>
        <translation>The factory reset did not finish. Old records in the database were not cleared. Files or folders not cleared: XX</translation>
    </message>
    <message>
        <source>上次升级尚未完成，请重启仪器后再升级</source>
        <translation>The last upgrade is not finished yet. Restart the device before upgrading again.</translation>
    </message>
    <message>
        <source>板卡重启后未恢复连接</source>
        <translation>The control board did not come back after its restart.</translation>
    </message>
    <message>
        <source>板卡正在使用的参数未知，请重启仪器后再进行测试</source>
        <translation>The values the control board uses are unknown. Restart the device before running a test.</translation>
    </message>
    <message>
        <source>正在测试，板卡未能重启，请在测试结束后重新进行此项</source>
        <translation>A test is running: the control board was not restarted. Please run this step again after the test.</translation>
    </message>
</context>
<context>
    <name>QrcodeChkWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>左偏</source>
        <translation>Off left</translation>
    </message>
    <message>
        <source>右偏</source>
        <translation>Off right</translation>
    </message>
    <message>
        <source>上偏</source>
        <translation>Off up</translation>
    </message>
    <message>
        <source>下偏</source>
        <translation>Off down</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>低密度</source>
        <translation>Low density</translation>
    </message>
    <message>
        <source>高密度</source>
        <translation>High density</translation>
    </message>
    <message>
        <source>大尺寸</source>
        <translation>Big size</translation>
    </message>
    <message>
        <source>超大尺寸</source>
        <translation>Super size</translation>
    </message>
</context>
<context>
    <name>QueryWidget</name>
    <message>
        <source>血型检测</source>
        <translation>Blood Typing</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Feline</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Canine</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equine</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Other</translation>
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
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>RNDWidget</name>
    <message>
        <source>临时设置</source>
        <translation>Temporary settings</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Camera off</translation>
    </message>
    <message>
        <source>显示小版本号</source>
        <translation>Show minor version</translation>
    </message>
    <message>
        <source>显示夏令时标志</source>
        <translation>Show DST mark</translation>
    </message>
    <message>
        <source>震荡算法</source>
        <translation>Oscillation algorithm</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>原始算法模拟</source>
        <translation>Raw data re-run</translation>
    </message>
    <message>
        <source>模拟采样</source>
        <translation>Sim. sample</translation>
    </message>
    <message>
        <source>后级处理算法</source>
        <translation>Post-processing</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>QR code</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>动物类型</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Feline</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Canine</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equine</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>游标</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>后级算法模拟</source>
        <translation>Post-processing calc.</translation>
    </message>
    <message>
        <source>正在测试，请稍后再试</source>
        <translation>A test is running. Try again later.</translation>
    </message>
    <message>
        <source>无法找到U盘</source>
        <translation>USB drive not found. Insert and try again.</translation>
    </message>
    <message>
        <source>没有可计算的csv文件</source>
        <translation>No CSV file to calculate.</translation>
    </message>
    <message>
        <source>请输入二维码</source>
        <translation>Enter the QR code.</translation>
    </message>
    <message>
        <source>解析二维码错误</source>
        <translation>QR code parsing error</translation>
    </message>
    <message>
        <source>输入值无效</source>
        <translation>Invalid input</translation>
    </message>
    <message>
        <source>计算游标失败</source>
        <translation>Cursor calculation failed</translation>
    </message>
    <message>
        <source>正在检卡...</source>
        <translation>Checking the cartridge…</translation>
    </message>
    <message>
        <source>正在读取模拟采样数据...</source>
        <translation>Reading simulated sampling data…</translation>
    </message>
    <message>
        <source>没有找到模拟采样CSV文件</source>
        <translation>The simulated sampling CSV file was not found.</translation>
    </message>
    <message>
        <source>无法打开模拟采样CSV文件</source>
        <translation>Unable to open the simulated sampling CSV file.</translation>
    </message>
    <message>
        <source>模拟采样CSV文件未打开</source>
        <translation>The simulated sampling CSV file is not open.</translation>
    </message>
    <message>
        <source>模拟采样发送中</source>
        <translation>Sending simulated sampling data…</translation>
    </message>
    <message>
        <source>正在保存模拟采样数据...</source>
        <translation>Saving simulated sampling data…</translation>
    </message>
    <message>
        <source>模拟采样发送完成</source>
        <translation>Simulated sampling data sent.</translation>
    </message>
    <message>
        <source>模拟采样发送完成，保存失败</source>
        <translation>Simulated sampling data sent, but saving failed.</translation>
    </message>
    <message>
        <source>没有真实采样数据</source>
        <translation>No real sampling data.</translation>
    </message>
    <message>
        <source>无法创建模拟采样数据目录</source>
        <translation>Unable to create the simulated sampling data directory.</translation>
    </message>
    <message>
        <source>保存模拟采样数据失败</source>
        <translation>Failed to save simulated sampling data.</translation>
    </message>
    <message>
        <source>数据错误</source>
        <translation>Data error</translation>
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
        <translation>Button 1</translation>
    </message>
    <message>
        <source>按键2</source>
        <translation>Button 2</translation>
    </message>
    <message>
        <source>按键3</source>
        <translation>Button 3</translation>
    </message>
    <message>
        <source>按键4</source>
        <translation>Button 4</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Blood Typing</translation>
    </message>
</context>
<context>
    <name>ResultWarningDlg</name>
    <message>
        <source>检测结果超过检测上/下限，请及时关注动物状态！</source>
        <translation>The test result is beyond the upper/lower measuring limit. Please watch the animal&apos;s condition closely!</translation>
    </message>
    <message>
        <source>注：以下情况也可能导致结果超过检测上/下限</source>
        <translation>Note: the following can also put a result beyond the measuring limits</translation>
    </message>
    <message>
        <source>1、样本中有气泡或少量凝块；</source>
        <translation>1. Bubbles or small clots in the sample;</translation>
    </message>
    <message>
        <source>2、检测卡与样本类型不匹配；</source>
        <translation>2. Test card and sample type do not match;</translation>
    </message>
    <message>
        <source>3、抗凝血未按比例制备或充分混匀.</source>
        <translation>3. Anticoagulated blood not prepared in the right ratio or not mixed well.</translation>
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
        <translation>Screen Cal.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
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
        <translation>Fault information</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardDialog</name>
    <message>
        <source>二维码扫描失败。</source>
        <translation>Code scan failed.</translation>
    </message>
    <message>
        <source>1.请先检查自检卡是否插入</source>
        <translation>1. First check that the self-check card is inserted</translation>
    </message>
    <message>
        <source>2.如果自检卡已插入，点击“继续”</source>
        <translation>2. If the self-check card is inserted, press “Continue”</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardWidget</name>
    <message>
        <source>请插入自检卡</source>
        <translation>Please insert the self-check card</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <translation>Self-check</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>仪器自检</source>
        <translation>Self-check</translation>
    </message>
</context>
<context>
    <name>SelfCheckingWidget</name>
    <message>
        <source>仪器自检</source>
        <translation>Instrument self-check</translation>
    </message>
    <message>
        <source>插卡模块自检</source>
        <translation>Card slot</translation>
    </message>
    <message>
        <source>摄像头自检</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>加热模块自检</source>
        <translation>Heater</translation>
    </message>
    <message>
        <source>光学模块自检</source>
        <translation>Optics</translation>
    </message>
    <message>
        <source>泵模块自检</source>
        <translation>Pump</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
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
        <translation>Network</translation>
    </message>
    <message>
        <source>Plexa设置</source>
        <translation>Plexa</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>LIS Settings</translation>
    </message>
    <message>
        <source>日常维护</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>关于信息</source>
        <translation>About</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Shut Down</translation>
    </message>
    <message>
        <source>确定要关机？</source>
        <translation>Confirm shutdown?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <translation>Set date and time</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>自动同步时间</source>
        <translation>Automatically synchronize time</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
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
        <translation>Please select a language</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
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
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi Switch</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Auto Connect</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Select Network</translation>
    </message>
    <message>
        <source>先连接网络再进行下一步</source>
        <translation>Connect to the network first and then proceed to the next step</translation>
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
        <translation>System</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Language Settings</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Timezone</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>显示亮度</source>
        <translation>Screen Brightness</translation>
    </message>
    <message>
        <source>提示音量</source>
        <translation>Reminder Volume</translation>
    </message>
    <message>
        <source>加样音量</source>
        <translation>Sample Addition Volume</translation>
    </message>
    <message>
        <source>键盘音量</source>
        <translation>Keyboard Volume</translation>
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
        <translation>Review</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>TestErrorDetailWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Test Error</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Error code:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>TestErrorWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Test error</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Error code:</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>TestResultDetailWidget</name>
    <message>
        <source>检测结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Sample Type</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Patient name</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lot No.</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>血型结果</source>
        <translation>BT Result</translation>
    </message>
    <message>
        <source>结果解析</source>
        <translation>Result Interp.</translation>
    </message>
    <message>
        <source>临床意义</source>
        <translation>Clin. signif.</translation>
    </message>
    <message>
        <source>注意：检测结果超限，请结合临床症状判断或复检</source>
        <translation>Note: Test result out of range. Please confirm with clinical symptoms or retest.</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Blood Typing</translation>
    </message>
    <message>
        <source>该样本检测结果为</source>
        <translation>The test result of this sample is </translation>
    </message>
    <message>
        <source>鉴定血型，保障输血安全与配种安全，建立供血库。</source>
        <translation>Blood typing ensures transfusion and breeding safety and helps establish a blood donor pool</translation>
    </message>
    <message>
        <source>该样本检测结果无效。</source>
        <translation>The test result of this sample is invalid.</translation>
    </message>
    <message>
        <source>请按检测要求重新检测。</source>
        <translation>Please retest according to the test requirements.</translation>
    </message>
    <message>
        <source>检测结果供临床参考，请结合临床情况综合评估。</source>
        <translation>Test results are for clinical reference. Please make a comprehensive assessment in combination with the clinical situation.</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
</context>
<context>
    <name>TestResultWidget</name>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Please remove the used test card</translation>
    </message>
</context>
<context>
    <name>TestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Testing</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>The previous test has not ended; try again later</translation>
    </message>
    <message>
        <source>血型检测启动失败，请确认定位图及算法配置</source>
        <translation>Blood typing did not start; check the locating image and the algorithm configuration</translation>
    </message>
    <message>
        <source>血型检测结果保存失败</source>
        <translation>The blood-typing result was not saved</translation>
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
        <translation>Version Information</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Software Ver</translation>
    </message>
    <message>
        <source>底层版本</source>
        <translation>Device Ver</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>SN</translation>
    </message>
    <message>
        <source>正在查找升级包,请稍候...</source>
        <translation>Searching for upgrade package…</translation>
    </message>
    <message>
        <source>正在解压升级包,请稍候...</source>
        <translation>Extracting upgrade package...</translation>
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
        <translation>Enable/Hide Wi-Fi</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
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
        <translation>Property</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>已启用DHCP</source>
        <translation>DHCP-Enabled</translation>
    </message>
    <message>
        <source>物理地址</source>
        <translation>Physical Addr.</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet Mask</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Default Gateway</translation>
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
        <translation>Network</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Network Mode</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Wired</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>如果网络支持此设置，则可以获取自动指派的IP设置，否则，您需要从网络系统管理员处获得适当的IP地址</source>
        <translation>You can get IP settings assigned automatically if your network supports this. Otherwise, ask your network administrator for the appropriate IP settings.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Enter IP address.</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet Mask</translation>
    </message>
    <message>
        <source>请输入子网掩码</source>
        <translation>Enter subnet mask.</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Default Gateway</translation>
    </message>
    <message>
        <source>自动获得DNS服务器地址</source>
        <translation>Obtain DNS server address automatically</translation>
    </message>
    <message>
        <source>使用下面的DNS服务器地址</source>
        <translation>Use the following DNS server addresses</translation>
    </message>
    <message>
        <source>首选DNS服务器</source>
        <translation>Preferred DNS server</translation>
    </message>
    <message>
        <source>备用DNS服务器</source>
        <translation>Alternate DNS server</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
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
        <translation>Property</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet Mask</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Default Gateway</translation>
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
        <translation>Network</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Network Mode</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Wired</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi Switch</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Auto Connect</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Select Network</translation>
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
        <translation>Get ICCID</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>获取状态</source>
        <translation>Get status</translation>
    </message>
    <message>
        <source>信号强度:</source>
        <translation>Signal Strength:</translation>
    </message>
    <message>
        <source>获取信号强度</source>
        <translation>Get signal</translation>
    </message>
</context>
</TS>
