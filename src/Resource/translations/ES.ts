<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>AboutInformationWidget</name>
    <message>
        <source>关于信息</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>仪器名称</source>
        <translation>Equipo</translation>
    </message>
    <message>
        <source>四通道全自动凝血分析仪 </source>
        <translation>Coagulómetro automático de 4 canales </translation>
    </message>
    <message>
        <source>仪器类型</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>4G库版本</source>
        <translation>Biblioteca 4G</translation>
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
        <translation>Anterior</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Iniciar prueba</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Tiempo de carga de muestra agotado. Retire la tarjeta y reintente, o use otra tarjeta</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Tiempo restante</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Añada sangre total hasta la marca del tubo con anticoagulante e inviértalo para mezclar</translation>
    </message>
    <message>
        <source>②请加入100μL全血样本</source>
        <translation>② Añada 100 μL de la muestra de sangre total</translation>
    </message>
    <message>
        <source>①采集静脉血 ≥600 μL，并于 30 s 内转移 500 μL 至配备的 EDTA-K2 抗凝采血管中，随即上下颠倒混匀 10 次。</source>
        <translation>① Extraiga al menos 600 μL de sangre venosa y, en 30 s, transfiera 500 μL al tubo con anticoagulante EDTA-K2 suministrado; inviértalo 10 veces para mezclar.</translation>
    </message>
    <message>
        <source>②使用移液器吸取 100 μL 抗凝血加入到稀释液中，上下颠倒混匀 10 次。</source>
        <translation>② Con una pipeta, añada 100 μL de la sangre anticoagulada al diluyente e invierta el tubo 10 veces para mezclar.</translation>
    </message>
    <message>
        <source>③用移液枪吸取100 μL样本，悬空滴加至检测卡内孔，点击开始检测。</source>
        <translation>③ Con una pipeta, deje caer 100 μL de muestra en el pocillo interior de la tarjeta sin tocarla y pulse Iniciar prueba.</translation>
    </message>
</context>
<context>
    <name>AddFibWidget</name>
    <message>
        <source>上一步</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Iniciar prueba</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Tiempo de carga de muestra agotado. Retire la tarjeta y reintente, o use otra tarjeta</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Añada sangre total hasta la marca del tubo con anticoagulante e inviértalo para mezclar</translation>
    </message>
    <message>
        <source>②取 200μL 全血样本置于稀释液管中，上下颠倒混匀</source>
        <translation>② Ponga 200 μL de la muestra de sangre total en el tubo de diluyente e inviértalo para mezclar</translation>
    </message>
    <message>
        <source>③请加入 100μL 稀释后的全血样本</source>
        <translation>③ Añada 100 μL de la muestra de sangre total diluida</translation>
    </message>
</context>
<context>
    <name>AddNetworkDialog</name>
    <message>
        <source>名称</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Introduzca el nombre de la red Wi-Fi.</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Introduzca la contraseña de Wi-Fi.</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Error de conexión.</translation>
    </message>
    <message>
        <source>正在连接中...</source>
        <translation>Conectando…</translation>
    </message>
</context>
<context>
    <name>AddSampleWidget</name>
    <message>
        <source>①请拔掉针头
     排出气泡</source>
        <translation>① Retire la aguja
     y expulse las burbujas de aire</translation>
    </message>
    <message>
        <source>②请在采血后30s内
    悬空滴加足量样本</source>
        <translation>② En los 30 s tras la extracción,
    deje caer muestra suficiente sin tocar</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Iniciar prueba</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Tiempo de carga de muestra agotado. Retire la tarjeta y reintente, o use otra tarjeta</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Tiempo restante</translation>
    </message>
</context>
<context>
    <name>AddSampleWindow</name>
    <message>
        <source>样本准备</source>
        <translation>Preparación de muestra</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo de muestra</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nombre de mascota</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenancePasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>请输入高级维护密码</source>
        <translation>Introduzca la contraseña de mantenimiento avanzado.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenanceWidget</name>
    <message>
        <source>高级维护</source>
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>云服务测试</source>
        <translation>Prueba de nube</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Ajustes de fábrica</translation>
    </message>
    <message>
        <source>屏幕校准</source>
        <translation>Calibrar pantalla</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Importar datos</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Parámetros base</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Prueba térmica</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Config. regional</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>AgingWidget</name>
    <message>
        <source>常温老化</source>
        <translation>Envejec.
a temp. amb.</translation>
    </message>
    <message>
        <source>高温老化</source>
        <translation>Envejec.
a alta temp.</translation>
    </message>
</context>
<context>
    <name>AreaConfig</name>
    <message>
        <source>未找到区域配置文件</source>
        <translation>Config. regional no encontrada</translation>
    </message>
    <message>
        <source>无法打开配置文件</source>
        <translation>No se puede abrir la config.</translation>
    </message>
    <message>
        <source>读取配置文件失败</source>
        <translation>Error al leer la config.</translation>
    </message>
    <message>
        <source>配置数据解密失败</source>
        <translation>Error al descifrar la config.</translation>
    </message>
    <message>
        <source>配置文件CRC校验失败</source>
        <translation>Error de CRC en la config.</translation>
    </message>
    <message>
        <source>区域配置包含无法保存的字符</source>
        <translation>La config. regional tiene caracteres que no se pueden guardar</translation>
    </message>
    <message>
        <source>仪器配置编号为空</source>
        <translation>El n.º de configuración del equipo está vacío.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>No se encuentra la memoria USB. Insértela y reintente.</translation>
    </message>
    <message>
        <source>解压区域配置文件失败</source>
        <translation>Error al extraer la config. regional</translation>
    </message>
    <message>
        <source>复制logo文件失败</source>
        <translation>Error al copiar el archivo del logotipo</translation>
    </message>
</context>
<context>
    <name>AreaConfigWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Config. regional</translation>
    </message>
    <message>
        <source>配置编号</source>
        <translation>N.º config.</translation>
    </message>
    <message>
        <source>服务器</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>中国大陆</source>
        <translation>China continental</translation>
    </message>
    <message>
        <source>国外</source>
        <translation>Extranjero</translation>
    </message>
    <message>
        <source>时间同步</source>
        <translation>Sincronizar hora</translation>
    </message>
    <message>
        <source>Wi-Fi功能</source>
        <translation>Función Wi-Fi</translation>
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
        <translation>Servicios en la nube</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>Actualización remota</translation>
    </message>
    <message>
        <source>时序更新</source>
        <translation>Actualizar secuencia</translation>
    </message>
    <message>
        <source>检测数据上报</source>
        <translation>Envío de datos de prueba</translation>
    </message>
    <message>
        <source>Varnel定制</source>
        <translation>Personalización Varnel</translation>
    </message>
</context>
<context>
    <name>BloodTypeAlgoThread</name>
    <message>
        <source>血型检测拍照失败</source>
        <translation>Error al capturar la imagen de grupo sanguíneo.</translation>
    </message>
    <message>
        <source>血型检测采样数据格式错误</source>
        <translation>Formato incorrecto de los datos de muestreo de grupo sanguíneo.</translation>
    </message>
    <message>
        <source>血型检测采样数据接收超时</source>
        <translation>Tiempo agotado al recibir los datos de muestreo de grupo sanguíneo.</translation>
    </message>
    <message>
        <source>血型检测拍照超时</source>
        <translation>Tiempo agotado al capturar la imagen de grupo sanguíneo.</translation>
    </message>
    <message>
        <source>血型检测图像保存失败</source>
        <translation>Error al guardar la imagen de grupo sanguíneo.</translation>
    </message>
    <message>
        <source>血型算法执行超时</source>
        <translation>Tiempo agotado en el algoritmo de grupo sanguíneo.</translation>
    </message>
    <message>
        <source>血型算法执行失败</source>
        <translation>Error en el algoritmo de grupo sanguíneo.</translation>
    </message>
</context>
<context>
    <name>BootWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Iniciando…</translation>
    </message>
</context>
<context>
    <name>CardInfoCheckWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>检测卡信息校验中</source>
        <translation>Verificando datos de la tarjeta</translation>
    </message>
    <message>
        <source>二维码解析错误
 请拔卡重试或更换检测卡</source>
        <translation>No se puede leer el código
Retire la tarjeta y reintente, o use otra tarjeta</translation>
    </message>
    <message>
        <source>血型检测定位图获取失败，请拔卡重试</source>
        <translation>No se obtuvo la imagen de posicionamiento de grupo sanguíneo. Retire la tarjeta y reintente</translation>
    </message>
    <message>
        <source>当前试剂已过期XX天。
如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?</source>
        <translation>El reactivo ha caducado (días desde la caducidad: XX).
Si continúa, no se pueden garantizar los resultados. ¿Continuar?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>La tarjeta ha caducado
Use una tarjeta dentro de su fecha de caducidad</translation>
    </message>
    <message>
        <source>此卡为自检卡，请插入检测卡</source>
        <translation>Esta es una tarjeta de autoprueba. Inserte una tarjeta de prueba</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Grupo sanguíneo</translation>
    </message>
</context>
<context>
    <name>CloudServerSettingWidget</name>
    <message>
        <source>云服务测试</source>
        <translation>Prueba de nube</translation>
    </message>
    <message>
        <source>启用云服务器</source>
        <translation>Servidor en la nube</translation>
    </message>
    <message>
        <source>启用测试服务器</source>
        <translation>Servidor de pruebas</translation>
    </message>
    <message>
        <source>信号强度</source>
        <translation>Intensidad de señal</translation>
    </message>
    <message>
        <source>Ping状态</source>
        <translation>Estado de ping</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Puerto</translation>
    </message>
</context>
<context>
    <name>ColorChkWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>DailyMaintenanceWidget</name>
    <message>
        <source>日常维护</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>自检</source>
        <translation>Autoprueba</translation>
    </message>
    <message>
        <source>正在查找U盘,请稍候...</source>
        <translation>Buscando memoria USB…</translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>生产日期</source>
        <translation>Fecha fabric.</translation>
    </message>
</context>
<context>
    <name>DustFilterReminderDialog</name>
    <message>
        <source>稍后</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>已更换</source>
        <translation>Cambiado</translation>
    </message>
    <message>
        <source>防尘棉到期提醒</source>
        <translation>Aviso de cambio del filtro antipolvo</translation>
    </message>
    <message>
        <source>防尘棉已超过30天未更换，请及时更换防尘棉。</source>
        <translation>El filtro antipolvo lleva más de 30 días sin cambiarse. Cámbielo lo antes posible.</translation>
    </message>
</context>
<context>
    <name>EditDoctorDialog</name>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Introduzca el nombre del veterinario</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Veterinario de laboratorio</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Veterinario tratante</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ElecUart</name>
    <message>
        <source>设备正在升级，请勿断电...</source>
        <translation>Actualizando. No apague el equipo…</translation>
    </message>
</context>
<context>
    <name>ExportWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Exportar datos</translation>
    </message>
    <message>
        <source>请选择导出数据</source>
        <translation>Seleccione los datos.</translation>
    </message>
    <message>
        <source> 测试数据</source>
        <translation>Datos de pruebas</translation>
    </message>
    <message>
        <source> 质控数据</source>
        <translation>Datos de QC</translation>
    </message>
    <message>
        <source> 自检数据</source>
        <translation>Datos de autoprueba</translation>
    </message>
    <message>
        <source> 数据库</source>
        <translation>Base de datos</translation>
    </message>
    <message>
        <source> 日志</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Fecha inicial</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Fecha final</translation>
    </message>
</context>
<context>
    <name>ExportingDialog</name>
    <message>
        <source>正在导出</source>
        <translation>Exportando</translation>
    </message>
    <message>
        <source>正在导出，请稍候...</source>
        <translation>Exportando…</translation>
    </message>
</context>
<context>
    <name>FileShowDialog</name>
    <message>
        <source>选择文件</source>
        <translation>Seleccionar archivo</translation>
    </message>
</context>
<context>
    <name>HeatTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Prueba térmica</translation>
    </message>
    <message>
        <source>温控测试</source>
        <translation>Control de temp.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>热学温度</source>
        <translation>Temp. térmica</translation>
    </message>
</context>
<context>
    <name>HeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Calentando</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID de muestra</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo de muestra</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nombre de mascota</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote de tarjeta</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Tiempo de calentamiento agotado. Retire la tarjeta y reintente, o contacte con el servicio técnico</translation>
    </message>
</context>
<context>
    <name>HospitalInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>地    址</source>
        <translation>Dirección</translation>
    </message>
</context>
<context>
    <name>ImportSelectDialog</name>
    <message>
        <source>选择导入类型</source>
        <translation>Seleccione qué importar.</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Importar datos</translation>
    </message>
    <message>
        <source>导入定标</source>
        <translation>Importar calibración</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>No apague el equipo ni retire la memoria USB.</translation>
    </message>
</context>
<context>
    <name>ImportingDialog</name>
    <message>
        <source>正在导入</source>
        <translation>Importando…</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>No apague el equipo ni retire la memoria USB.</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>InputPidWidget</name>
    <message>
        <source>样本编号</source>
        <translation>ID de muestra</translation>
    </message>
    <message>
        <source>请输入样本编号</source>
        <translation>Introduzca el ID de muestra</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nombre de mascota</translation>
    </message>
    <message>
        <source>宠物性别</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>雄性（已绝育）</source>
        <translation>Macho (castrado)</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Hembra (esterilizada)</translation>
    </message>
    <message>
        <source>宠物年龄</source>
        <translation>Edad</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>años</translation>
    </message>
    <message>
        <source>月</source>
        <translation>meses</translation>
    </message>
    <message>
        <source>周</source>
        <translation>semanas</translation>
    </message>
    <message>
        <source>天</source>
        <translation>días</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>Prueba:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>Tipo de muestra:</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>请选择动物种类</source>
        <translation>Seleccione la especie</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Felino</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Canino</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equino</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>样本编号输入错误，不能全部为0</source>
        <translation>ID de muestra no válido: no puede ser todo ceros</translation>
    </message>
</context>
<context>
    <name>InsertCardWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Inserte una tarjeta de prueba</translation>
    </message>
    <message>
        <source>*请插入检测卡后采集样本，“滴”声后，插卡成功</source>
        <translation>*Inserte la tarjeta antes de extraer la muestra; el pitido confirma que está colocada</translation>
    </message>
</context>
<context>
    <name>InstallCodeThread</name>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>No se encuentra la memoria USB. Insértela y reintente.</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>No se encuentra el archivo de calibración.</translation>
    </message>
    <message>
        <source>定标文件名错误</source>
        <translation>Nombre de archivo de calibración incorrecto.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Importación correcta. El equipo se reiniciará.</translation>
    </message>
    <message>
        <source>解压定标文件失败</source>
        <translation>Error al descomprimir el archivo de calibración.</translation>
    </message>
    <message>
        <source>定标压缩文件错误</source>
        <translation>Error en el archivo comprimido de calibración.</translation>
    </message>
    <message>
        <source>定标文件错误</source>
        <translation>Error en el archivo de calibración.</translation>
    </message>
    <message>
        <source>数据库操作错误</source>
        <translation>Error en la operación de base de datos.</translation>
    </message>
    <message>
        <source>定标文件版本低，无法导入</source>
        <translation>Importación fallida: versión del archivo de calibración demasiado antigua.</translation>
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
        <translation>Los resultados no válidos no se pueden enviar al LIS.</translation>
    </message>
    <message>
        <source>上传LIS失败</source>
        <translation>Error al enviar al LIS</translation>
    </message>
    <message>
        <source>上传LIS成功</source>
        <translation>Envío al LIS correcto.</translation>
    </message>
    <message>
        <source>LIS拒绝了结果，将再次发送</source>
        <translation>El LIS rechazó el resultado; se enviará de nuevo.</translation>
    </message>
    <message>
        <source>LIS尚未确认结果，将再次发送</source>
        <translation>El LIS aún no ha confirmado el resultado; se enviará de nuevo.</translation>
    </message>
</context>
<context>
    <name>ListSettingWidget</name>
    <message>
        <source>LIS设置</source>
        <translation>Ajustes LIS</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Introduzca la dirección IP.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>(1~65534)</source>
        <translation>(1~65534)</translation>
    </message>
    <message>
        <source>请输入端口</source>
        <translation>Introduzca el número de puerto.</translation>
    </message>
</context>
<context>
    <name>McuParamWidget</name>
    <message>
        <source>LED1亮度</source>
        <translation>Brillo LED 1</translation>
    </message>
    <message>
        <source>LED2亮度</source>
        <translation>Brillo LED 2</translation>
    </message>
    <message>
        <source>LED3亮度</source>
        <translation>Brillo LED 3</translation>
    </message>
    <message>
        <source>LED4亮度</source>
        <translation>Brillo LED 4</translation>
    </message>
    <message>
        <source>LED5亮度</source>
        <translation>Brillo LED 5</translation>
    </message>
    <message>
        <source>LED6亮度</source>
        <translation>Brillo LED 6</translation>
    </message>
    <message>
        <source>LED7亮度</source>
        <translation>Brillo LED 7</translation>
    </message>
    <message>
        <source>LED8亮度</source>
        <translation>Brillo LED 8</translation>
    </message>
    <message>
        <source>LED9亮度</source>
        <translation>Brillo LED 9</translation>
    </message>
    <message>
        <source>LED10亮度</source>
        <translation>Brillo LED 10</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Parámetros base</translation>
    </message>
    <message>
        <source>泵参数</source>
        <translation>Datos de la bomba de presión</translation>
    </message>
    <message>
        <source>泵1周期</source>
        <translation>Ciclo bomba 1</translation>
    </message>
    <message>
        <source>泵2周期</source>
        <translation>Ciclo bomba 2</translation>
    </message>
    <message>
        <source>泵3周期</source>
        <translation>Ciclo bomba 3</translation>
    </message>
    <message>
        <source>泵4周期</source>
        <translation>Ciclo bomba 4</translation>
    </message>
    <message>
        <source>LED参数</source>
        <translation>Datos de LED</translation>
    </message>
</context>
<context>
    <name>NewCalendarWidget</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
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
        <translation>Mié.</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Jue.</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Vie.</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>Sáb.</translation>
    </message>
    <message>
        <source>一月</source>
        <translation>Ene.</translation>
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
        <translation>Abr.</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>May.</translation>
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
        <translation>Ago.</translation>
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
        <translation>Dic.</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Fecha inicial</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Fecha final</translation>
    </message>
</context>
<context>
    <name>NewDoctorDialog</name>
    <message>
        <source>新增</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Introduzca el nombre del veterinario</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Veterinario de laboratorio</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Veterinario tratante</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>OKInformationDialog</name>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ParamCaliWidget</name>
    <message>
        <source>压力校准</source>
        <translation>Calibración de presión</translation>
    </message>
    <message>
        <source>NTC校准</source>
        <translation>Calibración NTC</translation>
    </message>
    <message>
        <source>LED校准</source>
        <translation>Calibración LED</translation>
    </message>
    <message>
        <source>泵周期校准</source>
        <translation>Calibración del ciclo de bomba</translation>
    </message>
</context>
<context>
    <name>ParamCheckWidget</name>
    <message>
        <source>常温压力检验</source>
        <translation>Control de presión a temp. ambiente</translation>
    </message>
    <message>
        <source>高温压力检验</source>
        <translation>Control de presión a alta temp.</translation>
    </message>
    <message>
        <source>NTC检验</source>
        <translation>Control NTC</translation>
    </message>
    <message>
        <source>LED检验</source>
        <translation>Control LED</translation>
    </message>
    <message>
        <source>泵周期检验</source>
        <translation>Control del ciclo de bomba</translation>
    </message>
</context>
<context>
    <name>PersonaliseWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>样本编号规则</source>
        <translation>Numeración de muestras</translation>
    </message>
    <message>
        <source>样本编号录入方式</source>
        <translation>Entrada del ID de muestra</translation>
    </message>
    <message>
        <source>自动递增</source>
        <translation>Incremento automático</translation>
    </message>
    <message>
        <source>手动输入</source>
        <translation>Entrada manual</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Prefijo</translation>
    </message>
    <message>
        <source>开机后下一个样本编号</source>
        <translation>ID siguiente al encender</translation>
    </message>
    <message>
        <source>开机继续关机前的样本编号</source>
        <translation>Continuar desde el último
ID antes de apagar</translation>
    </message>
    <message>
        <source>FIB单位</source>
        <translation>Unidad FIB</translation>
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
        <translation>Rango de ref.</translation>
    </message>
    <message>
        <source>加样提醒</source>
        <translation>Aviso de carga de muestra</translation>
    </message>
    <message>
        <source>提醒频次</source>
        <translation>Frecuencia del aviso</translation>
    </message>
    <message>
        <source>2.5分钟</source>
        <translation>2,5&#xa0;minutos</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5&#xa0;minutos</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10&#xa0;minutos</translation>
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
        <translation>Modo de conexión</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Introduzca la dirección IP.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>(5001~65535)</source>
        <translation>(5001~65535)</translation>
    </message>
    <message>
        <source>请输入端口</source>
        <translation>Introduzca el número de puerto.</translation>
    </message>
    <message>
        <source>无效数据上传Plexa</source>
        <translation>Datos no válidos enviados a Plexa.</translation>
    </message>
</context>
<context>
    <name>ProductionMain</name>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>QCAddSampleWidget</name>
    <message>
        <source>请加入质控品</source>
        <translation>Añada el material de QC.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lote de QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote de tarjeta</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Iniciar prueba</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Tiempo de carga de muestra agotado. Retire la tarjeta y reintente, o use otra tarjeta.</translation>
    </message>
</context>
<context>
    <name>QCCardInfoCheckWidget</name>
    <message>
        <source>暂不支持血型质控，请更换凝血检测卡</source>
        <translation>El QC de grupo sanguíneo aún no está disponible. Use una tarjeta de prueba de coagulación.</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Tarjeta caducada.
Sustituya la tarjeta.</translation>
    </message>
</context>
<context>
    <name>QCHeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Calentando.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lote de QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote de tarjeta</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Tiempo de calentamiento agotado. Retire la tarjeta y reintente, o contacte con el servicio técnico.</translation>
    </message>
</context>
<context>
    <name>QCInputInformationWidget</name>
    <message>
        <source>质控设置</source>
        <translation>Ajustes de QC</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lote de QC</translation>
    </message>
    <message>
        <source>请输入质控品批号</source>
        <translation>Introduzca el lote de QC.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote de tarjeta</translation>
    </message>
    <message>
        <source>质控品水平</source>
        <translation>Nivel de QC</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Límite inferior</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Límite superior</translation>
    </message>
    <message>
        <source>aPTT</source>
        <translation>aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT下限</source>
        <translation>Indique lím. inf. aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT上限</source>
        <translation>Indique lím. sup. aPTT</translation>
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
        <translation>Indique lím. inf. PT</translation>
    </message>
    <message>
        <source>请输入PT上限</source>
        <translation>Indique lím. sup. PT</translation>
    </message>
    <message>
        <source>FIB</source>
        <translation>FIB</translation>
    </message>
    <message>
        <source>请输入FIB下限</source>
        <translation>Indique lím. inf. FIB</translation>
    </message>
    <message>
        <source>请输入FIB上限</source>
        <translation>Indique lím. sup. FIB</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>TT</translation>
    </message>
    <message>
        <source>请输入TT下限</source>
        <translation>Indique lím. inf. TT</translation>
    </message>
    <message>
        <source>请输入TT上限</source>
        <translation>Indique lím. sup. TT</translation>
    </message>
    <message>
        <source>请输入ACT下限</source>
        <translation>Indique lím. inf. ACT</translation>
    </message>
    <message>
        <source>请输入ACT上限</source>
        <translation>Indique lím. sup. ACT</translation>
    </message>
    <message>
        <source>质控品批号不存在</source>
        <translation>El lote de QC no existe.</translation>
    </message>
    <message>
        <source>质控品水平和批次不一致</source>
        <translation>El nivel y el lote de QC no coinciden.</translation>
    </message>
    <message>
        <source>FIB上下限必须为非负整数</source>
        <translation>Los límites de FIB deben ser enteros no negativos.</translation>
    </message>
    <message>
        <source>FIB上下限最多保留两位小数</source>
        <translation>Los límites de FIB admiten como máximo dos decimales.</translation>
    </message>
</context>
<context>
    <name>QCQueryWidget</name>
    <message>
        <source>查询</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Fecha inicial</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Fecha final</translation>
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
        <translation>Resultado QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lote de QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote de tarjeta</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Fecha/hora</translation>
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
        <translation>Formulario</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Inserte una tarjeta de prueba.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>¿Seguro que desea cancelar la prueba?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>QCTestResultWidget</name>
    <message>
        <source>质控结果</source>
        <translation>Resultado QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lote de QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote de tarjeta</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Fecha/hora</translation>
    </message>
</context>
<context>
    <name>QCTestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Analizando</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>La prueba anterior no ha terminado; reintente más tarde</translation>
    </message>
</context>
<context>
    <name>QCqueryResultsWidget</name>
    <message>
        <source>查询</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>国际日期变更线西</source>
        <translation>Oeste de la línea internacional de cambio de fecha</translation>
    </message>
    <message>
        <source>中途岛，萨摩亚群岛</source>
        <translation>Islas Midway, Samoa</translation>
    </message>
    <message>
        <source>夏威夷</source>
        <translation>Hawái</translation>
    </message>
    <message>
        <source>阿拉斯加</source>
        <translation>Alaska</translation>
    </message>
    <message>
        <source>太平洋时间(美国和加拿大)，蒂华纳</source>
        <translation>Hora del Pacífico (EE. UU. y Canadá), Tijuana</translation>
    </message>
    <message>
        <source>山地时间(美国和加拿大)</source>
        <translation>Hora de las Montañas Rocosas (EE. UU. y Canadá)</translation>
    </message>
    <message>
        <source>中部时间(美国和加拿大)，墨西哥城</source>
        <translation>Hora central (EE. UU. y Canadá), Ciudad de México</translation>
    </message>
    <message>
        <source>东部时间(美国和加拿大)，波哥大，利马</source>
        <translation>Hora del este (EE. UU. y Canadá), Bogotá, Lima</translation>
    </message>
    <message>
        <source>大西洋时间(加拿大)，加拉加斯，拉巴斯</source>
        <translation>Hora del Atlántico (Canadá), Caracas, La Paz</translation>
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
        <translation>Atlántico central</translation>
    </message>
    <message>
        <source>亚速尔群岛，佛得角群岛</source>
        <translation>Azores, islas de Cabo Verde</translation>
    </message>
    <message>
        <source>都柏林，爱丁堡，伦敦，里斯本</source>
        <translation>Dublín, Edimburgo, Londres, Lisboa</translation>
    </message>
    <message>
        <source>阿姆斯特丹，柏林，罗马，巴黎，马德里</source>
        <translation>Ámsterdam, Berlín, Roma, París, Madrid</translation>
    </message>
    <message>
        <source>雅典，伊斯坦布尔，开罗，赫尔辛基</source>
        <translation>Atenas, Estambul, El Cairo, Helsinki</translation>
    </message>
    <message>
        <source>莫斯科，圣彼得堡，内罗毕，科威特，利雅得</source>
        <translation>Moscú, San Petersburgo, Nairobi, Kuwait, Riad</translation>
    </message>
    <message>
        <source>德黑兰</source>
        <translation>Teherán</translation>
    </message>
    <message>
        <source>阿布扎比，巴库，马斯喀特，第比利斯</source>
        <translation>Abu Dabi, Bakú, Mascate, Tiflis</translation>
    </message>
    <message>
        <source>喀布尔</source>
        <translation>Kabul</translation>
    </message>
    <message>
        <source>伊斯兰堡，卡拉奇，塔什干</source>
        <translation>Islamabad, Karachi, Taskent</translation>
    </message>
    <message>
        <source>钦奈，加尔各答，孟买，新德里</source>
        <translation>Chennai, Calcuta, Bombay, Nueva Delhi</translation>
    </message>
    <message>
        <source>加德满都</source>
        <translation>Katmandú</translation>
    </message>
    <message>
        <source>阿拉木图，达卡，新西伯利亚</source>
        <translation>Almaty, Daca, Novosibirsk</translation>
    </message>
    <message>
        <source>仰光</source>
        <translation>Rangún</translation>
    </message>
    <message>
        <source>曼谷，河内，雅加达</source>
        <translation>Bangkok, Hanói, Yakarta</translation>
    </message>
    <message>
        <source>北京，重庆，香港特别行政区，乌鲁木齐</source>
        <translation>Pekín, Chongqing, RAE de Hong Kong, Urumqi</translation>
    </message>
    <message>
        <source>东京，首尔，大阪，札幌，雅库茨克</source>
        <translation>Tokio, Seúl, Osaka, Sapporo, Yakutsk</translation>
    </message>
    <message>
        <source>阿德莱德，达尔文</source>
        <translation>Adelaida, Darwin</translation>
    </message>
    <message>
        <source>堪培拉，关岛，墨尔本，悉尼，海参崴</source>
        <translation>Canberra, Guam, Melbourne, Sídney, Vladivostok</translation>
    </message>
    <message>
        <source>马加丹，所罗门群岛，新喀里多尼亚</source>
        <translation>Magadán, Islas Salomón, Nueva Caledonia</translation>
    </message>
    <message>
        <source>奥克兰，惠灵顿，斐济，马绍尔群岛</source>
        <translation>Auckland, Wellington, Fiyi, Islas Marshall</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>测试已结束，请及时拔卡</source>
        <translation>La prueba ha terminado. Retire la tarjeta cuanto antes.</translation>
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
        <translation>Tipo A</translation>
    </message>
    <message>
        <source>B型</source>
        <translation>Tipo B</translation>
    </message>
    <message>
        <source>AB型</source>
        <translation>Tipo AB</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>No válido</translation>
    </message>
    <message>
        <source>仪器重启中，请稍侯...</source>
        <translation>Reiniciando…</translation>
    </message>
    <message>
        <source>泵组件电压异常</source>
        <translation>Error de tensión de la bomba</translation>
    </message>
    <message>
        <source>光学组件采样差值异常</source>
        <translation>Diferencia de muestreo óptico fuera de rango</translation>
    </message>
    <message>
        <source>开机压力异常</source>
        <translation>Error de presión al arrancar</translation>
    </message>
    <message>
        <source>内置二维码解码错误</source>
        <translation>No se puede descodificar el código interno</translation>
    </message>
    <message>
        <source>上下位机通讯异常</source>
        <translation>Error de comunicación con la placa de control</translation>
    </message>
    <message>
        <source>状态灯通讯异常</source>
        <translation>Error de comunicación con el indicador de estado</translation>
    </message>
    <message>
        <source>加热组件获取温度超出范围</source>
        <translation>Temperatura del calefactor fuera de rango</translation>
    </message>
    <message>
        <source>读取环境参数错误</source>
        <translation>Error al leer los datos ambientales</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Canino</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Felino</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equino</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>犬</source>
        <translation>Canino</translation>
    </message>
    <message>
        <source>雄性</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>雌性</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>已绝育</source>
        <translation>Esterilizado</translation>
    </message>
    <message>
        <source>雄性(已绝育)</source>
        <translation>Macho (castrado)</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Hembra (esterilizada)</translation>
    </message>
    <message>
        <source>活化部分凝血活酶时间</source>
        <translation>Tiempo de tromboplastina parcial activada</translation>
    </message>
    <message>
        <source>凝血酶原时间</source>
        <translation>Tiempo de protrombina</translation>
    </message>
    <message>
        <source>纤维蛋白原</source>
        <translation>Fibrinógeno</translation>
    </message>
    <message>
        <source>凝血酶时间</source>
        <translation>Tiempo de trombina</translation>
    </message>
    <message>
        <source>活化凝血时间</source>
        <translation>Tiempo de coagulación activado</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Iniciando…</translation>
    </message>
    <message>
        <source>attending</source>
        <translation>attending</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Veterinario tratante</translation>
    </message>
    <message>
        <source>laboratory</source>
        <translation>laboratory</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Veterinario de laboratorio</translation>
    </message>
    <message>
        <source>数据加密密钥文件缺失或无法读取</source>
        <translation>Falta el archivo de clave de cifrado o no se puede leer</translation>
    </message>
    <message>
        <source>凝血平台</source>
        <translation>Plataforma de coagulación</translation>
    </message>
    <message>
        <source>抗凝全血</source>
        <translation>Sangre total anticoagulada</translation>
    </message>
    <message>
        <source>新鲜全血</source>
        <translation>Sangre total fresca</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Suero</translation>
    </message>
    <message>
        <source>故障编号</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>故障描述</source>
        <translation>Descripción del fallo</translation>
    </message>
    <message>
        <source>触发时间</source>
        <translation>Fecha/hora</translation>
    </message>
    <message>
        <source>仪器发生故障,请重启仪器清除故障?</source>
        <translation>Se ha producido un fallo. ¿Reiniciar el equipo para borrarlo?</translation>
    </message>
    <message>
        <source>自检卡压力值异常</source>
        <translation>Presión anómala en la tarjeta de autoprueba</translation>
    </message>
    <message>
        <source>自检卡反射值超出范围</source>
        <translation>Reflectancia de la tarjeta de autoprueba fuera de rango</translation>
    </message>
    <message>
        <source>自检卡二维码解析错误</source>
        <translation>Código de la tarjeta de autoprueba ilegible</translation>
    </message>
    <message>
        <source>加热组件温升异常</source>
        <translation>Subida de temperatura del calefactor anómala</translation>
    </message>
    <message>
        <source>确定要取消自检测试</source>
        <translation>¿Cancelar la autoprueba?</translation>
    </message>
    <message>
        <source>请拔出自检卡</source>
        <translation>Retire la tarjeta de autoprueba</translation>
    </message>
    <message>
        <source>此卡为检测卡,请插入自检卡</source>
        <translation>Esta es una tarjeta de prueba. Inserte la tarjeta de autoprueba</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>¿Cancelar la prueba?</translation>
    </message>
    <message>
        <source>插卡自检</source>
        <translation>Con tarjeta</translation>
    </message>
    <message>
        <source>开机自检</source>
        <translation>Al arrancar</translation>
    </message>
    <message>
        <source>测试自检</source>
        <translation>Durante prueba</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Fallido</translation>
    </message>
    <message>
        <source>检测卡校验失败
请拔卡重试或更换检测卡</source>
        <translation>Error de verificación de la tarjeta
Retire la tarjeta y reintente, o use otra tarjeta</translation>
    </message>
    <message>
        <source>此检测卡已使用或流道压力异常
 请拔卡重试或更换检测卡</source>
        <translation>La tarjeta ya se ha usado o la presión de su canal es anómala
Retire la tarjeta y reintente, o use otra tarjeta</translation>
    </message>
    <message>
        <source>检测卡反射率超出范围
 请拔卡重试或更换检测卡</source>
        <translation>Reflectancia de la tarjeta fuera de rango
Retire la tarjeta y reintente, o use otra tarjeta</translation>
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
        <translation>Error de algoritmo</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Rango de ref.</translation>
    </message>
    <message>
        <source>请拔出无效的检测卡</source>
        <translation>Retire la tarjeta de prueba no válida</translation>
    </message>
    <message>
        <source>泵组件实时电压异常</source>
        <translation>Fallo de tensión de la bomba durante la prueba</translation>
    </message>
    <message>
        <source>光学组件实时采样异常</source>
        <translation>Fallo de muestreo óptico durante la prueba</translation>
    </message>
    <message>
        <source>压力实时读取异常</source>
        <translation>Fallo de lectura de presión durante la prueba</translation>
    </message>
    <message>
        <source>样本量不足</source>
        <translation>Muestra insuficiente</translation>
    </message>
    <message>
        <source>样本量过多</source>
        <translation>Exceso de muestra</translation>
    </message>
    <message>
        <source>此检测卡已使用过</source>
        <translation>Esta tarjeta de prueba ya se ha usado</translation>
    </message>
    <message>
        <source>样本已凝固或HCT值超出范围</source>
        <translation>La muestra se ha coagulado o su HCT está fuera de rango</translation>
    </message>
    <message>
        <source>仪器测试过程中检测卡被拔出</source>
        <translation>Se retiró la tarjeta de prueba durante la prueba</translation>
    </message>
    <message>
        <source>未检测到样本</source>
        <translation>No se detecta muestra</translation>
    </message>
    <message>
        <source>检测卡漏气</source>
        <translation>La tarjeta de prueba tiene una fuga de aire</translation>
    </message>
    <message>
        <source>测试流道初始压力异常</source>
        <translation>Presión inicial del canal de prueba anómala</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Grupo sanguíneo</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>上传LIS</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>选中检测数据后再删除</source>
        <translation>Seleccione datos de prueba antes de eliminar.</translation>
    </message>
    <message>
        <source>请确认是否删除</source>
        <translation>¿Confirma la eliminación?</translation>
    </message>
    <message>
        <source>先选择结果再查看详细信息</source>
        <translation>Seleccione primero un resultado para ver sus detalles.</translation>
    </message>
    <message>
        <source>先选择结果再上传</source>
        <translation>Seleccione resultados antes de enviar.</translation>
    </message>
    <message>
        <source>仪器未连接LIS</source>
        <translation>El equipo no está conectado al LIS.</translation>
    </message>
    <message>
        <source>开始时间不能大于结束时间</source>
        <translation>La fecha inicial debe ser anterior a la final.</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Código de error:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Fecha/hora</translation>
    </message>
    <message>
        <source>质控结果</source>
        <translation>Estado QC</translation>
    </message>
    <message>
        <source>质控测试</source>
        <translation>Analizar</translation>
    </message>
    <message>
        <source>上限值必须大于下限值</source>
        <translation>El límite superior debe ser mayor que el inferior.</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>质控范围</source>
        <translation>Rango de QC</translation>
    </message>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Retire la tarjeta usada.</translation>
    </message>
    <message>
        <source>IP地址不合法;</source>
        <translation>Dirección IP no válida.</translation>
    </message>
    <message>
        <source>输入端口超出有效范围;</source>
        <translation>Número de puerto no válido.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Ajustes guardados.</translation>
    </message>
    <message>
        <source>确认不保存？</source>
        <translation>¿Salir sin guardar?</translation>
    </message>
    <message>
        <source>猫血型检测</source>
        <translation>Grupo sanguíneo felino</translation>
    </message>
    <message>
        <source>犬血型检测</source>
        <translation>Grupo sanguíneo canino</translation>
    </message>
    <message>
        <source>(已保存)</source>
        <translation>(Guardado)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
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
        <translation>Ping(cable)</translation>
    </message>
    <message>
        <source>IP地址不合法</source>
        <translation>Dirección IP no válida.</translation>
    </message>
    <message>
        <source>端口超出5001~65535的范围</source>
        <translation>Puerto fuera del rango 5001~65535.</translation>
    </message>
    <message>
        <source>保存成功，请重启仪器</source>
        <translation>Guardado correctamente. Reinicie el equipo.</translation>
    </message>
    <message>
        <source>保存成功,仪器将自动重启</source>
        <translation>Guardado correctamente. El equipo se reiniciará.</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>未获取到IP地址，是否保存</source>
        <translation>No se obtuvo la dirección IP. ¿Guardar de todos modos?</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Guardado correctamente.</translation>
    </message>
    <message>
        <source>网络参数设置失败</source>
        <translation>Error al configurar la red.</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Wi-Fi密码错误，请重新输入</source>
        <translation>Contraseña de Wi-Fi incorrecta. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Wi-Fi名或密码错误，请重新输入</source>
        <translation>Nombre o contraseña de Wi-Fi incorrectos. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>无法连接Wi-Fi</source>
        <translation>No se puede conectar a la red Wi-Fi.</translation>
    </message>
    <message>
        <source>添加网络</source>
        <translation>Añadir red</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Conectar a red</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Conexión correcta.</translation>
    </message>
    <message>
        <source>连接失败,Wi-Fi无法连接</source>
        <translation>Error de conexión. No se puede conectar a la red Wi-Fi.</translation>
    </message>
    <message>
        <source>Wi-Fi已断开,请重新连接</source>
        <translation>Se ha perdido la conexión Wi-Fi. Vuelva a conectarse.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>No se encuentra la memoria USB. Insértela y reintente.</translation>
    </message>
    <message>
        <source>导入数据不存在</source>
        <translation>No se encuentran datos.</translation>
    </message>
    <message>
        <source>仪器存储空间不足,导入失败</source>
        <translation>Espacio insuficiente en el equipo. Importación fallida.</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Importación fallida.</translation>
    </message>
    <message>
        <source>数据库正忙,导入失败,请稍后重试</source>
        <translation>La base de datos está ocupada. Importación fallida; inténtelo más tarde.</translation>
    </message>
    <message>
        <source>数据库文件无效,导入失败</source>
        <translation>El archivo de base de datos no es válido. Importación fallida.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Importación correcta. El equipo se reiniciará.</translation>
    </message>
    <message>
        <source>LED校准失败,中途拔卡</source>
        <translation>Error de calibración LED: tarjeta retirada durante el proceso</translation>
    </message>
    <message>
        <source>温度不稳定</source>
        <translation>Temperatura inestable</translation>
    </message>
    <message>
        <source>LED值超出范围</source>
        <translation>Valor LED fuera de rango</translation>
    </message>
    <message>
        <source>打开工装串口失败</source>
        <translation>Error al abrir el puerto serie del utillaje</translation>
    </message>
    <message>
        <source>工装状态错误</source>
        <translation>Error de estado del utillaje</translation>
    </message>
    <message>
        <source>校准超时</source>
        <translation>Tiempo de calibración agotado</translation>
    </message>
    <message>
        <source>检测偏差过大</source>
        <translation>La desviación del resultado es demasiado grande.</translation>
    </message>
    <message>
        <source>压力超出范围</source>
        <translation>Presión fuera de rango</translation>
    </message>
    <message>
        <source>温度超出范围</source>
        <translation>Temperatura fuera de rango</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Tiempo agotado</translation>
    </message>
    <message>
        <source>压力振幅偏小</source>
        <translation>Amplitud de presión demasiado baja</translation>
    </message>
    <message>
        <source>泵输出值偏大</source>
        <translation>Salida de la bomba demasiado alta</translation>
    </message>
    <message>
        <source>泵输出值偏小</source>
        <translation>Salida de la bomba demasiado baja</translation>
    </message>
    <message>
        <source>无可用数据</source>
        <translation>No hay datos disponibles.</translation>
    </message>
    <message>
        <source>导出数据成功</source>
        <translation>Exportación correcta</translation>
    </message>
    <message>
        <source>数据导出失败</source>
        <translation>Exportación fallida.</translation>
    </message>
    <message>
        <source>正在升级，请稍侯...</source>
        <translation>Actualizando…</translation>
    </message>
    <message>
        <source>升级失败,请重试</source>
        <translation>Actualización fallida. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>升级包错误</source>
        <translation>Error en el archivo de actualización.</translation>
    </message>
    <message>
        <source>未发现升级文件</source>
        <translation>No se encuentra el archivo de actualización.</translation>
    </message>
    <message>
        <source>仪器所有数据将被清除，是否继续？</source>
        <translation>Se borrarán todos los datos del equipo. ¿Continuar?</translation>
    </message>
    <message>
        <source>仪器正在恢复出厂设备，请稍侯...</source>
        <translation>Restableciendo ajustes de fábrica…</translation>
    </message>
    <message>
        <source>确定需要屏幕校准</source>
        <translation>¿Confirma la calibración de pantalla?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有定标，是否继续?</source>
        <translation>La importación sobrescribirá la calibración actual. ¿Continuar?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有数据，是否继续?</source>
        <translation>La importación sobrescribirá los datos actuales. ¿Continuar?</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>配置文件导入成功,仪器将自动重启</source>
        <translation>Config. importada. El equipo se reiniciará.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行温控测试</source>
        <translation>Inserte una tarjeta de prueba para el control de temperatura.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>加热中...</source>
        <translation>Calentando…</translation>
    </message>
    <message>
        <source>加热完成</source>
        <translation>Calentamiento completado.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行检验</source>
        <translation>Inserte una tarjeta de prueba antes de la verificación.</translation>
    </message>
    <message>
        <source>确定需要屏幕校准？</source>
        <translation>¿Confirma la calibración de pantalla?</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>升级包异常,无法升级</source>
        <translation>Error en el archivo de actualización. No se puede actualizar.</translation>
    </message>
    <message>
        <source>升级成功，请点击确定按钮重启仪器</source>
        <translation>Actualización correcta. Pulse Aceptar para reiniciar el equipo.</translation>
    </message>
    <message>
        <source>未发现适用本机区域的升级文件</source>
        <translation>No se encontró ningún archivo de actualización para la región de este equipo.</translation>
    </message>
    <message>
        <source>升级包版本过低！</source>
        <translation>Versión del archivo de actualización demasiado antigua.</translation>
    </message>
    <message>
        <source>压缩包解析异常!</source>
        <translation>Error en el archivo de actualización.</translation>
    </message>
    <message>
        <source>输入密码错误</source>
        <translation>Contraseña incorrecta.</translation>
    </message>
    <message>
        <source>U盘容量不足</source>
        <translation>Espacio insuficiente en la memoria USB.</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Lím. inferior</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Lím. superior</translation>
    </message>
    <message>
        <source>下限或上限输入不能为空</source>
        <translation>Introduzca el límite inferior y el superior.</translation>
    </message>
    <message>
        <source>下限不能大于或等于上限</source>
        <translation>El límite inferior debe ser menor que el superior.</translation>
    </message>
    <message>
        <source>下限不能小于XX</source>
        <translation>El límite inferior no puede ser menor que XX.</translation>
    </message>
    <message>
        <source>上限不能大于XX</source>
        <translation>El límite superior no puede ser mayor que XX.</translation>
    </message>
    <message>
        <source>恢复出厂设置失败</source>
        <translation>Error al restablecer los ajustes de fábrica</translation>
    </message>
    <message>
        <source>板卡保存的参数未知</source>
        <translation>Valores guardados en la placa de control desconocidos</translation>
    </message>
    <message>
        <source>板卡已重启，请重新进行此项</source>
        <translation>La placa de control se reinició. Vuelva a realizar este paso.</translation>
    </message>
    <message>
        <source>时间设置失败,其他设置已保存</source>
        <translation>Error al ajustar la hora; los demás ajustes se han guardado.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，未能清除的文件或文件夹：XX</source>
        <translation>El restablecimiento de fábrica no ha terminado. Archivos o carpetas sin borrar: XX</translation>
    </message>
    <message>
        <source>上次升级未能完成，后续升级无法安装，请联系客服</source>
        <translation>La última actualización no se pudo completar. No se puede instalar ninguna otra actualización. Contacte con el servicio técnico.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除</source>
        <translation>El restablecimiento de fábrica no ha terminado. No se han borrado registros antiguos de la base de datos</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除，未能清除的文件或文件夹：XX</source>
        <translation>El restablecimiento de fábrica no ha terminado. No se han borrado registros antiguos de la base de datos. Archivos o carpetas sin borrar: XX</translation>
    </message>
    <message>
        <source>上次升级尚未完成，请重启仪器后再升级</source>
        <translation>La última actualización aún no ha terminado. Reinicie el equipo antes de volver a actualizar.</translation>
    </message>
    <message>
        <source>板卡重启后未恢复连接</source>
        <translation>La placa de control no respondió tras su reinicio.</translation>
    </message>
    <message>
        <source>板卡正在使用的参数未知，请重启仪器后再进行测试</source>
        <translation>Los valores que usa la placa de control son desconocidos. Reinicie el equipo antes de realizar una prueba.</translation>
    </message>
    <message>
        <source>正在测试，板卡未能重启，请在测试结束后重新进行此项</source>
        <translation>Hay una prueba en curso: la placa de control no se reinició. Vuelva a realizar este paso cuando termine la prueba.</translation>
    </message>
</context>
<context>
    <name>QrcodeChkWidget</name>
    <message>
        <source>左偏</source>
        <translation>Desv. izq.</translation>
    </message>
    <message>
        <source>右偏</source>
        <translation>Desv. der.</translation>
    </message>
    <message>
        <source>上偏</source>
        <translation>Desv. arriba</translation>
    </message>
    <message>
        <source>下偏</source>
        <translation>Desv. abajo</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>低密度</source>
        <translation>Baja densidad</translation>
    </message>
    <message>
        <source>高密度</source>
        <translation>Alta densidad</translation>
    </message>
    <message>
        <source>大尺寸</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>超大尺寸</source>
        <translation>Extragrande</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>QueryWidget</name>
    <message>
        <source>血型检测</source>
        <translation>Grupo sanguíneo</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID de muestra</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Fecha inicial</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Fecha final</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Felino</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Canino</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equino</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Otro</translation>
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
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>RNDWidget</name>
    <message>
        <source>数据错误</source>
        <translation>Error de datos</translation>
    </message>
    <message>
        <source>临时设置</source>
        <translation>Ajustes temporales</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Cámara apagada</translation>
    </message>
    <message>
        <source>显示小版本号</source>
        <translation>Mostrar versión menor</translation>
    </message>
    <message>
        <source>显示夏令时标志</source>
        <translation>Mostrar horario de verano</translation>
    </message>
    <message>
        <source>震荡算法</source>
        <translation>Algoritmo de oscilación</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>原始算法模拟</source>
        <translation>Recalcular datos brutos</translation>
    </message>
    <message>
        <source>模拟采样</source>
        <translation>Muestreo simulado</translation>
    </message>
    <message>
        <source>后级处理算法</source>
        <translation>Posprocesamiento</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>Código QR</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>动物类型</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>猫</source>
        <translation>Felino</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Canino</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equino</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>游标</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>后级算法模拟</source>
        <translation>Cálculo posproceso</translation>
    </message>
    <message>
        <source>正在测试，请稍后再试</source>
        <translation>Hay una prueba en curso. Inténtelo más tarde.</translation>
    </message>
    <message>
        <source>无法找到U盘</source>
        <translation>No se encuentra la memoria USB. Insértela y reintente.</translation>
    </message>
    <message>
        <source>没有可计算的csv文件</source>
        <translation>No hay ningún archivo CSV para calcular.</translation>
    </message>
    <message>
        <source>请输入二维码</source>
        <translation>Introduzca el código QR.</translation>
    </message>
    <message>
        <source>解析二维码错误</source>
        <translation>Error al leer el código QR</translation>
    </message>
    <message>
        <source>输入值无效</source>
        <translation>Entrada no válida</translation>
    </message>
    <message>
        <source>计算游标失败</source>
        <translation>Error al calcular el cursor</translation>
    </message>
    <message>
        <source>正在检卡...</source>
        <translation>Verificando la tarjeta…</translation>
    </message>
    <message>
        <source>正在读取模拟采样数据...</source>
        <translation>Leyendo datos de muestreo simulado…</translation>
    </message>
    <message>
        <source>模拟采样发送中</source>
        <translation>Enviando datos de muestreo simulado…</translation>
    </message>
    <message>
        <source>没有找到模拟采样CSV文件</source>
        <translation>No se encuentra el archivo CSV de muestreo simulado.</translation>
    </message>
    <message>
        <source>无法打开模拟采样CSV文件</source>
        <translation>No se puede abrir el archivo CSV de muestreo simulado.</translation>
    </message>
    <message>
        <source>模拟采样CSV文件未打开</source>
        <translation>El archivo CSV de muestreo simulado no está abierto.</translation>
    </message>
    <message>
        <source>正在保存模拟采样数据...</source>
        <translation>Guardando datos de muestreo simulado…</translation>
    </message>
    <message>
        <source>模拟采样发送完成</source>
        <translation>Datos de muestreo simulado enviados.</translation>
    </message>
    <message>
        <source>模拟采样发送完成，保存失败</source>
        <translation>Datos de muestreo simulado enviados, pero no se pudieron guardar.</translation>
    </message>
    <message>
        <source>没有真实采样数据</source>
        <translation>No hay datos de muestreo reales.</translation>
    </message>
    <message>
        <source>无法创建模拟采样数据目录</source>
        <translation>No se puede crear la carpeta de datos de muestreo simulado.</translation>
    </message>
    <message>
        <source>保存模拟采样数据失败</source>
        <translation>Error al guardar los datos de muestreo simulado.</translation>
    </message>
</context>
<context>
    <name>ResultTableWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>按键1</source>
        <translation>Botón 1</translation>
    </message>
    <message>
        <source>按键2</source>
        <translation>Botón 2</translation>
    </message>
    <message>
        <source>按键3</source>
        <translation>Botón 3</translation>
    </message>
    <message>
        <source>按键4</source>
        <translation>Botón 4</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID muestra</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Fecha/hora</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Grupo sang.</translation>
    </message>
</context>
<context>
    <name>ResultWarningDlg</name>
    <message>
        <source>检测结果超过检测上/下限，请及时关注动物状态！</source>
        <translation>El resultado supera el límite de medición superior/inferior. ¡Vigile de cerca el estado del animal!</translation>
    </message>
    <message>
        <source>注：以下情况也可能导致结果超过检测上/下限</source>
        <translation>Nota: lo siguiente también puede situar un resultado fuera de los límites de medición</translation>
    </message>
    <message>
        <source>1、样本中有气泡或少量凝块；</source>
        <translation>1. Burbujas o pequeños coágulos en la muestra;</translation>
    </message>
    <message>
        <source>2、检测卡与样本类型不匹配；</source>
        <translation>2. La tarjeta de prueba no corresponde al tipo de muestra;</translation>
    </message>
    <message>
        <source>3、抗凝血未按比例制备或充分混匀.</source>
        <translation>3. Sangre anticoagulada sin la proporción correcta o mal mezclada.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ScreenCaliWidget</name>
    <message>
        <source>屏幕校准</source>
        <translation>Calibrar pantalla</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>SelectLanWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>SelfCheckFaultWidget</name>
    <message>
        <source>故障信息</source>
        <translation>Información de fallos</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardDialog</name>
    <message>
        <source>二维码扫描失败。</source>
        <translation>Error al leer el código.</translation>
    </message>
    <message>
        <source>1.请先检查自检卡是否插入</source>
        <translation>1. Compruebe primero que la tarjeta de autoprueba está insertada</translation>
    </message>
    <message>
        <source>2.如果自检卡已插入，点击“继续”</source>
        <translation>2. Si la tarjeta de autoprueba está insertada, pulse «Continuar»</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continuar</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardWidget</name>
    <message>
        <source>请插入自检卡</source>
        <translation>Inserte la tarjeta de autoprueba</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>SelfCheckResultWidget</name>
    <message>
        <source>自检</source>
        <translation>Autoprueba</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>仪器自检</source>
        <translation>Autoprueba</translation>
    </message>
</context>
<context>
    <name>SelfCheckingWidget</name>
    <message>
        <source>仪器自检</source>
        <translation>Autoprueba del equipo</translation>
    </message>
    <message>
        <source>插卡模块自检</source>
        <translation>Ranura de tarjeta</translation>
    </message>
    <message>
        <source>摄像头自检</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>加热模块自检</source>
        <translation>Calefactor</translation>
    </message>
    <message>
        <source>光学模块自检</source>
        <translation>Óptica</translation>
    </message>
    <message>
        <source>泵模块自检</source>
        <translation>Bomba</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>网络设置</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Plexa设置</source>
        <translation>Plexa</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>Ajustes LIS</translation>
    </message>
    <message>
        <source>日常维护</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>关于信息</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>确定要关机？</source>
        <translation>¿Confirma el apagado?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>StartDtSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>设置日期和时间</source>
        <translation>Ajustar fecha y hora</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>自动同步时间</source>
        <translation>Sincronizar hora automáticamente</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>Zona horaria</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Hora</translation>
    </message>
</context>
<context>
    <name>StartLanSetting</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>请选择一种语言</source>
        <translation>Seleccione un idioma</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>StartMainWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>StartNetworkWiget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>Wi-Fi开关</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>自动连接</source>
        <translation>Autoconexión</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Redes disponibles</translation>
    </message>
    <message>
        <source>先连接网络再进行下一步</source>
        <translation>Conéctese primero a la red para continuar</translation>
    </message>
</context>
<context>
    <name>StatusButton</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>SystemSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Zona horaria</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>显示亮度</source>
        <translation>Brillo de pantalla</translation>
    </message>
    <message>
        <source>提示音量</source>
        <translation>Volumen de avisos</translation>
    </message>
    <message>
        <source>加样音量</source>
        <translation>Volumen de carga de muestra</translation>
    </message>
    <message>
        <source>键盘音量</source>
        <translation>Volumen del teclado</translation>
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
        <translation>Prueba</translation>
    </message>
    <message>
        <source>回顾</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
</context>
<context>
    <name>TestErrorDetailWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Error de prueba</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Código de error:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>TestErrorWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Error de prueba</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Código de error:</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>TestResultDetailWidget</name>
    <message>
        <source>检测结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo de muestra</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID de muestra</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nombre de mascota</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote de tarjeta</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Fecha/hora</translation>
    </message>
    <message>
        <source>血型结果</source>
        <translation>Grupo sanguíneo</translation>
    </message>
    <message>
        <source>结果解析</source>
        <translation>Interpretación</translation>
    </message>
    <message>
        <source>临床意义</source>
        <translation>Signif. clínico</translation>
    </message>
    <message>
        <source>注意：检测结果超限，请结合临床症状判断或复检</source>
        <translation>Nota: resultado fuera de rango. Confírmelo con los signos clínicos o repita la prueba.</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Grupo sanguíneo</translation>
    </message>
    <message>
        <source>该样本检测结果为</source>
        <translation>El resultado de esta muestra es </translation>
    </message>
    <message>
        <source>鉴定血型，保障输血安全与配种安全，建立供血库。</source>
        <translation>La determinación del grupo sanguíneo garantiza la seguridad en transfusiones y cruces, y permite crear un banco de donantes.</translation>
    </message>
    <message>
        <source>该样本检测结果无效。</source>
        <translation>El resultado de esta muestra no es válido.</translation>
    </message>
    <message>
        <source>请按检测要求重新检测。</source>
        <translation>Repita la prueba según los requisitos de la prueba.</translation>
    </message>
    <message>
        <source>检测结果供临床参考，请结合临床情况综合评估。</source>
        <translation>Los resultados son una referencia clínica. Evalúelos junto con el cuadro clínico.</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Bajo</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Normal</translation>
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
        <translation>Retire la tarjeta de prueba usada</translation>
    </message>
</context>
<context>
    <name>TestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Analizando</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Tiempo restante</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>La prueba anterior no ha terminado; reintente más tarde</translation>
    </message>
    <message>
        <source>血型检测启动失败，请确认定位图及算法配置</source>
        <translation>No se pudo iniciar la prueba de grupo sanguíneo; compruebe la imagen de posicionamiento y la configuración del algoritmo</translation>
    </message>
    <message>
        <source>血型检测结果保存失败</source>
        <translation>No se guardó el resultado de grupo sanguíneo</translation>
    </message>
</context>
<context>
    <name>TimeWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>TouchTest</name>
    <message>
        <source>TouchTest</source>
        <translation>Prueba táctil</translation>
    </message>
</context>
<context>
    <name>VersionInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Información de versión</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Software</translation>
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
        <translation>Buscando paquete de actualización…</translation>
    </message>
    <message>
        <source>正在解压升级包,请稍候...</source>
        <translation>Descomprimiendo paquete de actualización…</translation>
    </message>
</context>
<context>
    <name>WarningLabel</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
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
        <translation>Activar/ocultar Wi-Fi</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>WiredNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Propiedad</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>已启用DHCP</source>
        <translation>DHCP activado</translation>
    </message>
    <message>
        <source>物理地址</source>
        <translation>Dirección física</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Máscara de subred</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Puerta de enlace</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>WiredNetworkWidget</name>
    <message>
        <source>网络设置</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Modo de red</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Cableada</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>如果网络支持此设置，则可以获取自动指派的IP设置，否则，您需要从网络系统管理员处获得适当的IP地址</source>
        <translation>Puede obtener la configuración IP automáticamente si su red lo admite. De lo contrario, solicite al administrador de red la configuración IP adecuada.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Introduzca la dirección IP.</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Máscara de subred</translation>
    </message>
    <message>
        <source>请输入子网掩码</source>
        <translation>Introduzca la máscara de subred.</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Puerta de enlace</translation>
    </message>
    <message>
        <source>自动获得DNS服务器地址</source>
        <translation>Obtener la dirección del servidor DNS automáticamente</translation>
    </message>
    <message>
        <source>使用下面的DNS服务器地址</source>
        <translation>Usar las siguientes direcciones de servidor DNS</translation>
    </message>
    <message>
        <source>首选DNS服务器</source>
        <translation>Servidor DNS preferido</translation>
    </message>
    <message>
        <source>备用DNS服务器</source>
        <translation>Servidor DNS alternativo</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Propiedad</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Máscara de subred</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Puerta de enlace</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkWidget</name>
    <message>
        <source>网络设置</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Modo de red</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Cableada</translation>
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
        <translation>Autoconexión</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Redes disponibles</translation>
    </message>
</context>
<context>
    <name>_4GWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>ICCID:</source>
        <translation>ICCID:</translation>
    </message>
    <message>
        <source>获取ICCID</source>
        <translation>Obtener ICCID</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>Estado:</translation>
    </message>
    <message>
        <source>获取状态</source>
        <translation>Obtener estado</translation>
    </message>
    <message>
        <source>信号强度:</source>
        <translation>Intens. de señal:</translation>
    </message>
    <message>
        <source>获取信号强度</source>
        <translation>Obtener señal</translation>
    </message>
</context>
</TS>
