<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="zh_CN">
<context>
    <name>AboutInformationWidget</name>
    <message>
        <source>关于信息</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>仪器名称</source>
        <translation>Equipamento</translation>
    </message>
    <message>
        <source>四通道全自动凝血分析仪 </source>
        <translation>Coagulômetro automático de 4 canais </translation>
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
        <translation>Iniciar teste</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Tempo esgotado na aplicação da amostra. Remova o cartão e tente novamente, ou use outro cartão</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Tempo restante</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Adicione sangue total até a marca do tubo com anticoagulante e inverta-o para misturar</translation>
    </message>
    <message>
        <source>②请加入100μL全血样本</source>
        <translation>② Adicione 100 μL da amostra de sangue total</translation>
    </message>
    <message>
        <source>①采集静脉血 ≥600 μL，并于 30 s 内转移 500 μL 至配备的 EDTA-K2 抗凝采血管中，随即上下颠倒混匀 10 次。</source>
        <translation>① Colete pelo menos 600 μL de sangue venoso e, em até 30 s, transfira 500 μL para o tubo com anticoagulante EDTA-K2 fornecido; inverta-o 10 vezes para misturar.</translation>
    </message>
    <message>
        <source>②使用移液器吸取 100 μL 抗凝血加入到稀释液中，上下颠倒混匀 10 次。</source>
        <translation>② Com uma pipeta, adicione 100 μL do sangue anticoagulado ao diluente e inverta o tubo 10 vezes para misturar.</translation>
    </message>
    <message>
        <source>③用移液枪吸取100 μL样本，悬空滴加至检测卡内孔，点击开始检测。</source>
        <translation>③ Com uma pipeta, pingue 100 μL da amostra no poço interno do cartão sem tocá-lo e toque em Iniciar teste.</translation>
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
        <translation>Iniciar teste</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Tempo esgotado na aplicação da amostra. Remova o cartão e tente novamente, ou use outro cartão</translation>
    </message>
    <message>
        <source>①请加入全血至抗凝管刻度线，上下颠倒混匀</source>
        <translation>① Adicione sangue total até a marca do tubo com anticoagulante e inverta-o para misturar</translation>
    </message>
    <message>
        <source>②取 200μL 全血样本置于稀释液管中，上下颠倒混匀</source>
        <translation>② Coloque 200 μL da amostra de sangue total no tubo de diluente e inverta-o para misturar</translation>
    </message>
    <message>
        <source>③请加入 100μL 稀释后的全血样本</source>
        <translation>③ Adicione 100 μL da amostra de sangue total diluída</translation>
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
        <translation>Digite o nome da rede Wi-Fi.</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Digite a senha do Wi-Fi.</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Falha na conexão.</translation>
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
        <translation>① Retire a agulha
     e elimine as bolhas de ar</translation>
    </message>
    <message>
        <source>②请在采血后30s内
    悬空滴加足量样本</source>
        <translation>② Em até 30 s após a coleta,
    pingue amostra suficiente sem tocar</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Iniciar teste</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Tempo esgotado na aplicação da amostra. Remova o cartão e tente novamente, ou use outro cartão</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Tempo restante</translation>
    </message>
</context>
<context>
    <name>AddSampleWindow</name>
    <message>
        <source>样本准备</source>
        <translation>Preparo da amostra</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Teste</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo de amostra</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nome do animal</translation>
    </message>
</context>
<context>
    <name>AdvancedMaintenancePasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Avançado</translation>
    </message>
    <message>
        <source>请输入高级维护密码</source>
        <translation>Digite a senha de manutenção avançada.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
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
        <translation>Avançado</translation>
    </message>
    <message>
        <source>云服务测试</source>
        <translation>Teste de nuvem</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Ajustes de fábrica</translation>
    </message>
    <message>
        <source>屏幕校准</source>
        <translation>Calibrar tela</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Importar dados</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Parâmetros base</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Teste térmico</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Config. regional</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>AgingWidget</name>
    <message>
        <source>常温老化</source>
        <translation>Envelhec.
temp. amb.</translation>
    </message>
    <message>
        <source>高温老化</source>
        <translation>Envelhec.
alta temp.</translation>
    </message>
</context>
<context>
    <name>AreaConfig</name>
    <message>
        <source>未找到区域配置文件</source>
        <translation>Config. regional não encontrada</translation>
    </message>
    <message>
        <source>无法打开配置文件</source>
        <translation>Não é possível abrir a config.</translation>
    </message>
    <message>
        <source>读取配置文件失败</source>
        <translation>Falha ao ler a config.</translation>
    </message>
    <message>
        <source>配置数据解密失败</source>
        <translation>Falha ao descriptografar a config.</translation>
    </message>
    <message>
        <source>配置文件CRC校验失败</source>
        <translation>Erro de CRC na config.</translation>
    </message>
    <message>
        <source>区域配置包含无法保存的字符</source>
        <translation>A config. regional tem caracteres que não podem ser salvos</translation>
    </message>
    <message>
        <source>仪器配置编号为空</source>
        <translation>O nº de configuração do equipamento está vazio.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>Pen drive não encontrado. Insira-o e tente novamente.</translation>
    </message>
    <message>
        <source>解压区域配置文件失败</source>
        <translation>Falha ao extrair a config. regional</translation>
    </message>
    <message>
        <source>复制logo文件失败</source>
        <translation>Falha ao copiar o arquivo do logotipo</translation>
    </message>
</context>
<context>
    <name>AreaConfigWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>国际化配置</source>
        <translation>Config. regional</translation>
    </message>
    <message>
        <source>配置编号</source>
        <translation>Nº config.</translation>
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
        <translation>Exterior</translation>
    </message>
    <message>
        <source>时间同步</source>
        <translation>Sincronizar hora</translation>
    </message>
    <message>
        <source>Wi-Fi功能</source>
        <translation>Função Wi-Fi</translation>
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
        <translation>Serviços em nuvem</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>Atualização remota</translation>
    </message>
    <message>
        <source>时序更新</source>
        <translation>Atualizar sequência</translation>
    </message>
    <message>
        <source>检测数据上报</source>
        <translation>Envio de dados de teste</translation>
    </message>
    <message>
        <source>Varnel定制</source>
        <translation>Personalização Varnel</translation>
    </message>
</context>
<context>
    <name>BloodTypeAlgoThread</name>
    <message>
        <source>血型检测拍照失败</source>
        <translation>Falha ao capturar a imagem da tipagem sanguínea.</translation>
    </message>
    <message>
        <source>血型检测采样数据格式错误</source>
        <translation>Formato incorreto dos dados de amostragem da tipagem sanguínea.</translation>
    </message>
    <message>
        <source>血型检测采样数据接收超时</source>
        <translation>Tempo esgotado ao receber os dados de amostragem da tipagem sanguínea.</translation>
    </message>
    <message>
        <source>血型检测拍照超时</source>
        <translation>Tempo esgotado ao capturar a imagem da tipagem sanguínea.</translation>
    </message>
    <message>
        <source>血型检测图像保存失败</source>
        <translation>Falha ao salvar a imagem da tipagem sanguínea.</translation>
    </message>
    <message>
        <source>血型算法执行超时</source>
        <translation>Tempo esgotado no algoritmo de tipagem sanguínea.</translation>
    </message>
    <message>
        <source>血型算法执行失败</source>
        <translation>Falha no algoritmo de tipagem sanguínea.</translation>
    </message>
</context>
<context>
    <name>BootWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Inicializando…</translation>
    </message>
</context>
<context>
    <name>CardInfoCheckWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>检测卡信息校验中</source>
        <translation>Verificando dados do cartão</translation>
    </message>
    <message>
        <source>二维码解析错误
 请拔卡重试或更换检测卡</source>
        <translation>Não foi possível ler o código
Remova o cartão e tente novamente, ou use outro cartão</translation>
    </message>
    <message>
        <source>血型检测定位图获取失败，请拔卡重试</source>
        <translation>A imagem de posicionamento da tipagem sanguínea não foi obtida. Remova o cartão e tente novamente</translation>
    </message>
    <message>
        <source>当前试剂已过期XX天。
如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?</source>
        <translation>O reagente está vencido (dias desde o vencimento: XX).
Se continuar, os resultados não podem ser garantidos. Continuar?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>O cartão está vencido
Use um cartão dentro da validade</translation>
    </message>
    <message>
        <source>此卡为自检卡，请插入检测卡</source>
        <translation>Este é um cartão de autoteste. Insira um cartão de teste</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Tipagem sanguínea</translation>
    </message>
</context>
<context>
    <name>CloudServerSettingWidget</name>
    <message>
        <source>云服务测试</source>
        <translation>Teste de nuvem</translation>
    </message>
    <message>
        <source>启用云服务器</source>
        <translation>Servidor em nuvem</translation>
    </message>
    <message>
        <source>启用测试服务器</source>
        <translation>Servidor de teste</translation>
    </message>
    <message>
        <source>信号强度</source>
        <translation>Intensidade do sinal</translation>
    </message>
    <message>
        <source>Ping状态</source>
        <translation>Status do ping</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Endereço IP</translation>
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
        <translation>Formulário</translation>
    </message>
</context>
<context>
    <name>DailyMaintenanceWidget</name>
    <message>
        <source>日常维护</source>
        <translation>Manutenção</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Atualizar</translation>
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
        <translation>Autoteste</translation>
    </message>
    <message>
        <source>正在查找U盘,请稍候...</source>
        <translation>Procurando pen drive…</translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>生产日期</source>
        <translation>Data fabric.</translation>
    </message>
</context>
<context>
    <name>DustFilterReminderDialog</name>
    <message>
        <source>稍后</source>
        <translation>Mais tarde</translation>
    </message>
    <message>
        <source>已更换</source>
        <translation>Trocado</translation>
    </message>
    <message>
        <source>防尘棉到期提醒</source>
        <translation>Lembrete de troca do filtro de poeira</translation>
    </message>
    <message>
        <source>防尘棉已超过30天未更换，请及时更换防尘棉。</source>
        <translation>O filtro de poeira não é trocado há mais de 30 dias. Troque-o o quanto antes.</translation>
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
        <translation>Nome</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Digite o nome do veterinário</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Veterinário de laboratório</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Veterinário responsável</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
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
        <translation>Atualizando. Não desligue o equipamento…</translation>
    </message>
</context>
<context>
    <name>ExportWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Exportar dados</translation>
    </message>
    <message>
        <source>请选择导出数据</source>
        <translation>Selecione os dados.</translation>
    </message>
    <message>
        <source> 测试数据</source>
        <translation>Dados de testes</translation>
    </message>
    <message>
        <source> 质控数据</source>
        <translation>Dados de QC</translation>
    </message>
    <message>
        <source> 自检数据</source>
        <translation>Dados de autoteste</translation>
    </message>
    <message>
        <source> 数据库</source>
        <translation>Banco de dados</translation>
    </message>
    <message>
        <source> 日志</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Data inicial</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Data final</translation>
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
        <translation>Selecionar arquivo</translation>
    </message>
</context>
<context>
    <name>HeatTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>加热测试</source>
        <translation>Teste térmico</translation>
    </message>
    <message>
        <source>温控测试</source>
        <translation>Controle de temp.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Pronto</translation>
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
        <translation>Aquecendo</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Teste</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID da amostra</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo de amostra</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nome do animal</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Espécie</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote do cartão</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Tempo de aquecimento esgotado. Remova o cartão e tente novamente, ou contate o suporte técnico</translation>
    </message>
</context>
<context>
    <name>HospitalInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>地    址</source>
        <translation>Endereço</translation>
    </message>
</context>
<context>
    <name>ImportSelectDialog</name>
    <message>
        <source>选择导入类型</source>
        <translation>Selecione o que importar.</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Importar dados</translation>
    </message>
    <message>
        <source>导入定标</source>
        <translation>Importar calibração</translation>
    </message>
    <message>
        <source>请勿断电或插拔U盘</source>
        <translation>Não desligue o equipamento nem remova o pen drive.</translation>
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
        <translation>Não desligue o equipamento nem remova o pen drive.</translation>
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
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>InputPidWidget</name>
    <message>
        <source>样本编号</source>
        <translation>ID da amostra</translation>
    </message>
    <message>
        <source>请输入样本编号</source>
        <translation>Digite o ID da amostra</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nome do animal</translation>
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
        <translation>Fêmea</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Fêmea (castrada)</translation>
    </message>
    <message>
        <source>宠物年龄</source>
        <translation>Idade</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>anos</translation>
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
        <translation>dias</translation>
    </message>
    <message>
        <source>检测项目:</source>
        <translation>Teste:</translation>
    </message>
    <message>
        <source>样本类型:</source>
        <translation>Tipo de amostra:</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Espécie</translation>
    </message>
    <message>
        <source>请选择动物种类</source>
        <translation>Selecione a espécie</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Próximo</translation>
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
        <translation>Outro</translation>
    </message>
    <message>
        <source>样本编号输入错误，不能全部为0</source>
        <translation>ID da amostra inválido: não pode ser só zeros</translation>
    </message>
</context>
<context>
    <name>InsertCardWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Insira um cartão de teste</translation>
    </message>
    <message>
        <source>*请插入检测卡后采集样本，“滴”声后，插卡成功</source>
        <translation>*Insira o cartão antes de coletar a amostra; o bipe confirma que o cartão está inserido</translation>
    </message>
</context>
<context>
    <name>InstallCodeThread</name>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>Pen drive não encontrado. Insira-o e tente novamente.</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>Arquivo de calibração não encontrado.</translation>
    </message>
    <message>
        <source>定标文件名错误</source>
        <translation>Nome do arquivo de calibração incorreto.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Importação concluída. O equipamento será reiniciado.</translation>
    </message>
    <message>
        <source>解压定标文件失败</source>
        <translation>Falha ao descompactar o arquivo de calibração.</translation>
    </message>
    <message>
        <source>定标压缩文件错误</source>
        <translation>Erro no arquivo compactado de calibração.</translation>
    </message>
    <message>
        <source>定标文件错误</source>
        <translation>Erro no arquivo de calibração.</translation>
    </message>
    <message>
        <source>数据库操作错误</source>
        <translation>Erro na operação do banco de dados.</translation>
    </message>
    <message>
        <source>定标文件版本低，无法导入</source>
        <translation>Falha na importação: versão do arquivo de calibração muito antiga.</translation>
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
        <translation>Painel 4</translation>
    </message>
</context>
<context>
    <name>LisThread</name>
    <message>
        <source>检测结果无效，无法上传LIS</source>
        <translation>Resultados inválidos não podem ser enviados ao LIS.</translation>
    </message>
    <message>
        <source>上传LIS失败</source>
        <translation>Falha ao enviar ao LIS</translation>
    </message>
    <message>
        <source>上传LIS成功</source>
        <translation>Enviado ao LIS com sucesso.</translation>
    </message>
    <message>
        <source>LIS拒绝了结果，将再次发送</source>
        <translation>O LIS recusou o resultado; ele será enviado novamente.</translation>
    </message>
    <message>
        <source>LIS尚未确认结果，将再次发送</source>
        <translation>O LIS ainda não confirmou o resultado; ele será enviado novamente.</translation>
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
        <translation>Endereço IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Digite o endereço IP.</translation>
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
        <translation>Digite o número da porta.</translation>
    </message>
</context>
<context>
    <name>McuParamWidget</name>
    <message>
        <source>LED1亮度</source>
        <translation>Brilho LED 1</translation>
    </message>
    <message>
        <source>LED2亮度</source>
        <translation>Brilho LED 2</translation>
    </message>
    <message>
        <source>LED3亮度</source>
        <translation>Brilho LED 3</translation>
    </message>
    <message>
        <source>LED4亮度</source>
        <translation>Brilho LED 4</translation>
    </message>
    <message>
        <source>LED5亮度</source>
        <translation>Brilho LED 5</translation>
    </message>
    <message>
        <source>LED6亮度</source>
        <translation>Brilho LED 6</translation>
    </message>
    <message>
        <source>LED7亮度</source>
        <translation>Brilho LED 7</translation>
    </message>
    <message>
        <source>LED8亮度</source>
        <translation>Brilho LED 8</translation>
    </message>
    <message>
        <source>LED9亮度</source>
        <translation>Brilho LED 9</translation>
    </message>
    <message>
        <source>LED10亮度</source>
        <translation>Brilho LED 10</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>底层参数</source>
        <translation>Parâmetros base</translation>
    </message>
    <message>
        <source>泵参数</source>
        <translation>Dados da bomba de pressão</translation>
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
        <translation>Dados de LED</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>Dom.</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>Seg.</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>Ter.</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Qua.</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Qui.</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Sex.</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>Sáb.</translation>
    </message>
    <message>
        <source>一月</source>
        <translation>Jan.</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>Fev.</translation>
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
        <translation>Mai.</translation>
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
        <translation>Set.</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>Out.</translation>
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
        <translation>Data inicial</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Data final</translation>
    </message>
</context>
<context>
    <name>NewDoctorDialog</name>
    <message>
        <source>新增</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>医师名称</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>请输入医师名称</source>
        <translation>Digite o nome do veterinário</translation>
    </message>
    <message>
        <source>医师类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Veterinário de laboratório</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Veterinário responsável</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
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
        <translation>Calibração de pressão</translation>
    </message>
    <message>
        <source>NTC校准</source>
        <translation>Calibração NTC</translation>
    </message>
    <message>
        <source>LED校准</source>
        <translation>Calibração LED</translation>
    </message>
    <message>
        <source>泵周期校准</source>
        <translation>Calibração do ciclo da bomba</translation>
    </message>
</context>
<context>
    <name>ParamCheckWidget</name>
    <message>
        <source>常温压力检验</source>
        <translation>Verificação de pressão em temp. ambiente</translation>
    </message>
    <message>
        <source>高温压力检验</source>
        <translation>Verificação de pressão em alta temp.</translation>
    </message>
    <message>
        <source>NTC检验</source>
        <translation>Verificação NTC</translation>
    </message>
    <message>
        <source>LED检验</source>
        <translation>Verificação LED</translation>
    </message>
    <message>
        <source>泵周期检验</source>
        <translation>Verificação do ciclo da bomba</translation>
    </message>
</context>
<context>
    <name>PersonaliseWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>样本编号规则</source>
        <translation>Numeração de amostras</translation>
    </message>
    <message>
        <source>样本编号录入方式</source>
        <translation>Entrada do ID da amostra</translation>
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
        <translation>Prefixo</translation>
    </message>
    <message>
        <source>开机后下一个样本编号</source>
        <translation>Próximo ID ao ligar</translation>
    </message>
    <message>
        <source>开机继续关机前的样本编号</source>
        <translation>Continuar do último ID
antes de desligar</translation>
    </message>
    <message>
        <source>FIB单位</source>
        <translation>Unidade FIB</translation>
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
        <translation>Faixa de ref.</translation>
    </message>
    <message>
        <source>加样提醒</source>
        <translation>Lembrete de aplicação da amostra</translation>
    </message>
    <message>
        <source>提醒频次</source>
        <translation>Frequência do lembrete</translation>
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
        <translation>Modo de conexão</translation>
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
        <translation>Endereço IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Digite o endereço IP.</translation>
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
        <translation>Digite o número da porta.</translation>
    </message>
    <message>
        <source>无效数据上传Plexa</source>
        <translation>Dados inválidos enviados ao Plexa.</translation>
    </message>
</context>
<context>
    <name>ProductionMain</name>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>QCAddSampleWidget</name>
    <message>
        <source>请加入质控品</source>
        <translation>Adicione o material de QC.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Teste</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lote de QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote do cartão</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Iniciar teste</translation>
    </message>
    <message>
        <source>加样超时，请拔卡重试或更换检测卡</source>
        <translation>Tempo esgotado na aplicação da amostra. Remova o cartão e tente novamente, ou use outro cartão.</translation>
    </message>
</context>
<context>
    <name>QCCardInfoCheckWidget</name>
    <message>
        <source>暂不支持血型质控，请更换凝血检测卡</source>
        <translation>O QC de tipagem sanguínea ainda não é suportado. Use um cartão de teste de coagulação.</translation>
    </message>
    <message>
        <source>检测卡已过期
 请更换有效期内的检测卡</source>
        <translation>Cartão vencido.
Troque o cartão.</translation>
    </message>
</context>
<context>
    <name>QCHeatingWidget</name>
    <message>
        <source>正在加热</source>
        <translation>Aquecendo.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Teste</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lote de QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote do cartão</translation>
    </message>
    <message>
        <source>加热超时，请拔卡重试或联系客服</source>
        <translation>Tempo de aquecimento esgotado. Remova o cartão e tente novamente, ou contate o suporte técnico.</translation>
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
        <translation>Digite o lote de QC.</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote do cartão</translation>
    </message>
    <message>
        <source>质控品水平</source>
        <translation>Nível de QC</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Limite inferior</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Limite superior</translation>
    </message>
    <message>
        <source>aPTT</source>
        <translation>aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT下限</source>
        <translation>Digite lim. inf. aPTT</translation>
    </message>
    <message>
        <source>请输入aPTT上限</source>
        <translation>Digite lim. sup. aPTT</translation>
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
        <translation>Digite lim. inf. PT</translation>
    </message>
    <message>
        <source>请输入PT上限</source>
        <translation>Digite lim. sup. PT</translation>
    </message>
    <message>
        <source>FIB</source>
        <translation>FIB</translation>
    </message>
    <message>
        <source>请输入FIB下限</source>
        <translation>Digite lim. inf. FIB</translation>
    </message>
    <message>
        <source>请输入FIB上限</source>
        <translation>Digite lim. sup. FIB</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>TT</translation>
    </message>
    <message>
        <source>请输入TT下限</source>
        <translation>Digite lim. inf. TT</translation>
    </message>
    <message>
        <source>请输入TT上限</source>
        <translation>Digite lim. sup. TT</translation>
    </message>
    <message>
        <source>请输入ACT下限</source>
        <translation>Digite lim. inf. ACT</translation>
    </message>
    <message>
        <source>请输入ACT上限</source>
        <translation>Digite lim. sup. ACT</translation>
    </message>
    <message>
        <source>质控品批号不存在</source>
        <translation>O lote de QC não existe.</translation>
    </message>
    <message>
        <source>质控品水平和批次不一致</source>
        <translation>O nível e o lote de QC não correspondem.</translation>
    </message>
    <message>
        <source>FIB上下限必须为非负整数</source>
        <translation>Os limites de FIB devem ser inteiros não negativos.</translation>
    </message>
    <message>
        <source>FIB上下限最多保留两位小数</source>
        <translation>Os limites de FIB aceitam no máximo duas casas decimais.</translation>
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
        <translation>Teste</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Data inicial</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Data final</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Painel 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Painel 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Painel 4</translation>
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
        <translation>Teste</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lote de QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote do cartão</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Data/hora</translation>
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
        <translation>Formulário</translation>
    </message>
    <message>
        <source>请插入检测卡</source>
        <translation>Insira um cartão de teste.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Tem certeza de que deseja cancelar o teste?</translation>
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
        <translation>Resultado QC</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Teste</translation>
    </message>
    <message>
        <source>质控品批号</source>
        <translation>Lote de QC</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote do cartão</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Data/hora</translation>
    </message>
</context>
<context>
    <name>QCTestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Analisando</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>O teste anterior ainda não terminou; tente novamente mais tarde</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>国际日期变更线西</source>
        <translation>A oeste da Linha Internacional de Data</translation>
    </message>
    <message>
        <source>中途岛，萨摩亚群岛</source>
        <translation>Ilhas Midway, Samoa</translation>
    </message>
    <message>
        <source>夏威夷</source>
        <translation>Havaí</translation>
    </message>
    <message>
        <source>阿拉斯加</source>
        <translation>Alasca</translation>
    </message>
    <message>
        <source>太平洋时间(美国和加拿大)，蒂华纳</source>
        <translation>Hora do Pacífico (EUA e Canadá), Tijuana</translation>
    </message>
    <message>
        <source>山地时间(美国和加拿大)</source>
        <translation>Hora das Montanhas (EUA e Canadá)</translation>
    </message>
    <message>
        <source>中部时间(美国和加拿大)，墨西哥城</source>
        <translation>Hora Central (EUA e Canadá), Cidade do México</translation>
    </message>
    <message>
        <source>东部时间(美国和加拿大)，波哥大，利马</source>
        <translation>Hora do Leste (EUA e Canadá), Bogotá, Lima</translation>
    </message>
    <message>
        <source>大西洋时间(加拿大)，加拉加斯，拉巴斯</source>
        <translation>Hora do Atlântico (Canadá), Caracas, La Paz</translation>
    </message>
    <message>
        <source>纽芬兰</source>
        <translation>Terra Nova</translation>
    </message>
    <message>
        <source>巴西利亚，布宜诺斯艾利斯，乔治敦</source>
        <translation>Brasília, Buenos Aires, Georgetown</translation>
    </message>
    <message>
        <source>中大西洋</source>
        <translation>Atlântico Médio</translation>
    </message>
    <message>
        <source>亚速尔群岛，佛得角群岛</source>
        <translation>Açores, Ilhas de Cabo Verde</translation>
    </message>
    <message>
        <source>都柏林，爱丁堡，伦敦，里斯本</source>
        <translation>Dublin, Edimburgo, Londres, Lisboa</translation>
    </message>
    <message>
        <source>阿姆斯特丹，柏林，罗马，巴黎，马德里</source>
        <translation>Amsterdã, Berlim, Roma, Paris, Madri</translation>
    </message>
    <message>
        <source>雅典，伊斯坦布尔，开罗，赫尔辛基</source>
        <translation>Atenas, Istambul, Cairo, Helsinque</translation>
    </message>
    <message>
        <source>莫斯科，圣彼得堡，内罗毕，科威特，利雅得</source>
        <translation>Moscou, São Petersburgo, Nairóbi, Kuwait, Riad</translation>
    </message>
    <message>
        <source>德黑兰</source>
        <translation>Teerã</translation>
    </message>
    <message>
        <source>阿布扎比，巴库，马斯喀特，第比利斯</source>
        <translation>Abu Dhabi, Baku, Mascate, Tbilisi</translation>
    </message>
    <message>
        <source>喀布尔</source>
        <translation>Cabul</translation>
    </message>
    <message>
        <source>伊斯兰堡，卡拉奇，塔什干</source>
        <translation>Islamabad, Karachi, Tashkent</translation>
    </message>
    <message>
        <source>钦奈，加尔各答，孟买，新德里</source>
        <translation>Chennai, Calcutá, Mumbai, Nova Délhi</translation>
    </message>
    <message>
        <source>加德满都</source>
        <translation>Katmandu</translation>
    </message>
    <message>
        <source>阿拉木图，达卡，新西伯利亚</source>
        <translation>Almaty, Daca, Novosibirsk</translation>
    </message>
    <message>
        <source>仰光</source>
        <translation>Yangon</translation>
    </message>
    <message>
        <source>曼谷，河内，雅加达</source>
        <translation>Bangkok, Hanói, Jacarta</translation>
    </message>
    <message>
        <source>北京，重庆，香港特别行政区，乌鲁木齐</source>
        <translation>Pequim, Chongqing, RAE de Hong Kong, Urumqi</translation>
    </message>
    <message>
        <source>东京，首尔，大阪，札幌，雅库茨克</source>
        <translation>Tóquio, Seul, Osaka, Sapporo, Yakutsk</translation>
    </message>
    <message>
        <source>阿德莱德，达尔文</source>
        <translation>Adelaide, Darwin</translation>
    </message>
    <message>
        <source>堪培拉，关岛，墨尔本，悉尼，海参崴</source>
        <translation>Camberra, Guam, Melbourne, Sydney, Vladivostok</translation>
    </message>
    <message>
        <source>马加丹，所罗门群岛，新喀里多尼亚</source>
        <translation>Magadan, Ilhas Salomão, Nova Caledônia</translation>
    </message>
    <message>
        <source>奥克兰，惠灵顿，斐济，马绍尔群岛</source>
        <translation>Auckland, Wellington, Fiji, Ilhas Marshall</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>测试已结束，请及时拔卡</source>
        <translation>O teste terminou. Remova o cartão o quanto antes.</translation>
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
        <translation>Inválido</translation>
    </message>
    <message>
        <source>仪器重启中，请稍侯...</source>
        <translation>Reiniciando…</translation>
    </message>
    <message>
        <source>泵组件电压异常</source>
        <translation>Erro de tensão da bomba</translation>
    </message>
    <message>
        <source>光学组件采样差值异常</source>
        <translation>Diferença de amostragem óptica fora da faixa</translation>
    </message>
    <message>
        <source>开机压力异常</source>
        <translation>Erro de pressão na inicialização</translation>
    </message>
    <message>
        <source>内置二维码解码错误</source>
        <translation>Não foi possível decodificar o código interno</translation>
    </message>
    <message>
        <source>上下位机通讯异常</source>
        <translation>Falha de comunicação com a placa de controle</translation>
    </message>
    <message>
        <source>状态灯通讯异常</source>
        <translation>Falha de comunicação com a luz de status</translation>
    </message>
    <message>
        <source>加热组件获取温度超出范围</source>
        <translation>Temperatura do aquecedor fora da faixa</translation>
    </message>
    <message>
        <source>读取环境参数错误</source>
        <translation>Erro ao ler os dados ambientais</translation>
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
        <translation>Outro</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Desconhecido</translation>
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
        <translation>Fêmea</translation>
    </message>
    <message>
        <source>已绝育</source>
        <translation>Castrado</translation>
    </message>
    <message>
        <source>雄性(已绝育)</source>
        <translation>Macho (castrado)</translation>
    </message>
    <message>
        <source>雌性（已绝育）</source>
        <translation>Fêmea (castrada)</translation>
    </message>
    <message>
        <source>活化部分凝血活酶时间</source>
        <translation>Tempo de tromboplastina parcial ativada</translation>
    </message>
    <message>
        <source>凝血酶原时间</source>
        <translation>Tempo de protrombina</translation>
    </message>
    <message>
        <source>纤维蛋白原</source>
        <translation>Fibrinogênio</translation>
    </message>
    <message>
        <source>凝血酶时间</source>
        <translation>Tempo de trombina</translation>
    </message>
    <message>
        <source>活化凝血时间</source>
        <translation>Tempo de coagulação ativada</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>设备正在初始化，请等待...</source>
        <translation>Inicializando…</translation>
    </message>
    <message>
        <source>attending</source>
        <translation>attending</translation>
    </message>
    <message>
        <source>主治医师</source>
        <translation>Veterinário responsável</translation>
    </message>
    <message>
        <source>laboratory</source>
        <translation>laboratory</translation>
    </message>
    <message>
        <source>检验医师</source>
        <translation>Veterinário de laboratório</translation>
    </message>
    <message>
        <source>数据加密密钥文件缺失或无法读取</source>
        <translation>Arquivo de chave de criptografia ausente ou ilegível</translation>
    </message>
    <message>
        <source>凝血平台</source>
        <translation>Plataforma de coagulação</translation>
    </message>
    <message>
        <source>抗凝全血</source>
        <translation>Sangue total anticoagulado</translation>
    </message>
    <message>
        <source>新鲜全血</source>
        <translation>Sangue total fresco</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Soro</translation>
    </message>
    <message>
        <source>故障编号</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>故障描述</source>
        <translation>Descrição da falha</translation>
    </message>
    <message>
        <source>触发时间</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>仪器发生故障,请重启仪器清除故障?</source>
        <translation>Ocorreu uma falha. Reiniciar o equipamento para eliminá-la?</translation>
    </message>
    <message>
        <source>自检卡压力值异常</source>
        <translation>Pressão anormal no cartão de autoteste</translation>
    </message>
    <message>
        <source>自检卡反射值超出范围</source>
        <translation>Refletância do cartão de autoteste fora da faixa</translation>
    </message>
    <message>
        <source>自检卡二维码解析错误</source>
        <translation>Código do cartão de autoteste ilegível</translation>
    </message>
    <message>
        <source>加热组件温升异常</source>
        <translation>Aumento de temperatura do aquecedor anormal</translation>
    </message>
    <message>
        <source>确定要取消自检测试</source>
        <translation>Cancelar o autoteste?</translation>
    </message>
    <message>
        <source>请拔出自检卡</source>
        <translation>Remova o cartão de autoteste</translation>
    </message>
    <message>
        <source>此卡为检测卡,请插入自检卡</source>
        <translation>Este é um cartão de teste. Insira o cartão de autoteste</translation>
    </message>
    <message>
        <source>确定要取消检测吗？</source>
        <translation>Cancelar o teste?</translation>
    </message>
    <message>
        <source>插卡自检</source>
        <translation>Com cartão</translation>
    </message>
    <message>
        <source>开机自检</source>
        <translation>Na inicialização</translation>
    </message>
    <message>
        <source>测试自检</source>
        <translation>Durante teste</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Aprovado</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Reprovado</translation>
    </message>
    <message>
        <source>检测卡校验失败
请拔卡重试或更换检测卡</source>
        <translation>Falha na verificação do cartão
Remova o cartão e tente novamente, ou use outro cartão</translation>
    </message>
    <message>
        <source>此检测卡已使用或流道压力异常
 请拔卡重试或更换检测卡</source>
        <translation>O cartão já foi usado ou a pressão do canal está anormal
Remova o cartão e tente novamente, ou use outro cartão</translation>
    </message>
    <message>
        <source>检测卡反射率超出范围
 请拔卡重试或更换检测卡</source>
        <translation>Refletância do cartão fora da faixa
Remova o cartão e tente novamente, ou use outro cartão</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Painel 4</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Painel 2</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Painel 1</translation>
    </message>
    <message>
        <source>算法错误</source>
        <translation>Erro de algoritmo</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Teste</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Faixa de ref.</translation>
    </message>
    <message>
        <source>请拔出无效的检测卡</source>
        <translation>Remova o cartão de teste inválido</translation>
    </message>
    <message>
        <source>泵组件实时电压异常</source>
        <translation>Falha de tensão da bomba durante o teste</translation>
    </message>
    <message>
        <source>光学组件实时采样异常</source>
        <translation>Falha de amostragem óptica durante o teste</translation>
    </message>
    <message>
        <source>压力实时读取异常</source>
        <translation>Falha na leitura de pressão durante o teste</translation>
    </message>
    <message>
        <source>样本量不足</source>
        <translation>Amostra insuficiente</translation>
    </message>
    <message>
        <source>样本量过多</source>
        <translation>Excesso de amostra</translation>
    </message>
    <message>
        <source>此检测卡已使用过</source>
        <translation>Este cartão de teste já foi usado</translation>
    </message>
    <message>
        <source>样本已凝固或HCT值超出范围</source>
        <translation>A amostra coagulou ou o HCT está fora da faixa</translation>
    </message>
    <message>
        <source>仪器测试过程中检测卡被拔出</source>
        <translation>O cartão de teste foi removido durante o teste</translation>
    </message>
    <message>
        <source>未检测到样本</source>
        <translation>Nenhuma amostra detectada</translation>
    </message>
    <message>
        <source>检测卡漏气</source>
        <translation>O cartão de teste tem vazamento de ar</translation>
    </message>
    <message>
        <source>测试流道初始压力异常</source>
        <translation>Pressão inicial do canal de teste anormal</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Tipagem sanguínea</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Detalhes</translation>
    </message>
    <message>
        <source>上传LIS</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>选中检测数据后再删除</source>
        <translation>Selecione os dados de teste antes de excluir.</translation>
    </message>
    <message>
        <source>请确认是否删除</source>
        <translation>Confirma a exclusão?</translation>
    </message>
    <message>
        <source>先选择结果再查看详细信息</source>
        <translation>Selecione primeiro um resultado para ver os detalhes.</translation>
    </message>
    <message>
        <source>先选择结果再上传</source>
        <translation>Selecione os resultados antes de enviar.</translation>
    </message>
    <message>
        <source>仪器未连接LIS</source>
        <translation>Equipamento não conectado ao LIS.</translation>
    </message>
    <message>
        <source>开始时间不能大于结束时间</source>
        <translation>A data inicial deve ser anterior à final.</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Código de erro:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Nº</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>质控结果</source>
        <translation>Status QC</translation>
    </message>
    <message>
        <source>质控测试</source>
        <translation>Analisar</translation>
    </message>
    <message>
        <source>上限值必须大于下限值</source>
        <translation>O limite superior deve ser maior que o inferior.</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>质控范围</source>
        <translation>Faixa de QC</translation>
    </message>
    <message>
        <source>请拔出已使用的检测卡</source>
        <translation>Remova o cartão usado.</translation>
    </message>
    <message>
        <source>IP地址不合法;</source>
        <translation>Endereço IP inválido.</translation>
    </message>
    <message>
        <source>输入端口超出有效范围;</source>
        <translation>Número de porta inválido.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Falha ao salvar</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Ajustes salvos.</translation>
    </message>
    <message>
        <source>确认不保存？</source>
        <translation>Sair sem salvar?</translation>
    </message>
    <message>
        <source>猫血型检测</source>
        <translation>Tipagem sanguínea felina</translation>
    </message>
    <message>
        <source>犬血型检测</source>
        <translation>Tipagem sanguínea canina</translation>
    </message>
    <message>
        <source>(已保存)</source>
        <translation>(Salvo)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salvar</translation>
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
        <translation>Ping(cabo)</translation>
    </message>
    <message>
        <source>IP地址不合法</source>
        <translation>Endereço IP inválido.</translation>
    </message>
    <message>
        <source>端口超出5001~65535的范围</source>
        <translation>Porta fora do intervalo 5001~65535.</translation>
    </message>
    <message>
        <source>保存成功，请重启仪器</source>
        <translation>Salvo com sucesso. Reinicie o equipamento.</translation>
    </message>
    <message>
        <source>保存成功,仪器将自动重启</source>
        <translation>Salvo com sucesso. O equipamento será reiniciado.</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>未获取到IP地址，是否保存</source>
        <translation>Não foi possível obter o endereço IP. Salvar mesmo assim?</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Salvo com sucesso.</translation>
    </message>
    <message>
        <source>网络参数设置失败</source>
        <translation>Falha ao configurar a rede.</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>Wi-Fi密码错误，请重新输入</source>
        <translation>Senha do Wi-Fi incorreta. Tente novamente.</translation>
    </message>
    <message>
        <source>Wi-Fi名或密码错误，请重新输入</source>
        <translation>Nome ou senha do Wi-Fi incorretos. Tente novamente.</translation>
    </message>
    <message>
        <source>无法连接Wi-Fi</source>
        <translation>Não foi possível conectar ao Wi-Fi.</translation>
    </message>
    <message>
        <source>添加网络</source>
        <translation>Nova rede</translation>
    </message>
    <message>
        <source>连接网络</source>
        <translation>Conectar à rede</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Conectado com sucesso.</translation>
    </message>
    <message>
        <source>连接失败,Wi-Fi无法连接</source>
        <translation>Falha na conexão. Não foi possível conectar ao Wi-Fi.</translation>
    </message>
    <message>
        <source>Wi-Fi已断开,请重新连接</source>
        <translation>A conexão Wi-Fi foi perdida. Conecte-se novamente.</translation>
    </message>
    <message>
        <source>找不到U盘,请检查U盘!</source>
        <translation>Pen drive não encontrado. Insira-o e tente novamente.</translation>
    </message>
    <message>
        <source>导入数据不存在</source>
        <translation>Dados não encontrados.</translation>
    </message>
    <message>
        <source>仪器存储空间不足,导入失败</source>
        <translation>Espaço insuficiente no equipamento. Falha na importação.</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Falha na importação.</translation>
    </message>
    <message>
        <source>数据库正忙,导入失败,请稍后重试</source>
        <translation>O banco de dados está ocupado. Falha na importação; tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>数据库文件无效,导入失败</source>
        <translation>O arquivo de banco de dados é inválido. Falha na importação.</translation>
    </message>
    <message>
        <source>导入成功,仪器即将重启</source>
        <translation>Importação concluída. O equipamento será reiniciado.</translation>
    </message>
    <message>
        <source>LED校准失败,中途拔卡</source>
        <translation>Falha na calibração do LED: cartão removido durante o processo</translation>
    </message>
    <message>
        <source>温度不稳定</source>
        <translation>Temperatura instável</translation>
    </message>
    <message>
        <source>LED值超出范围</source>
        <translation>Valor do LED fora da faixa</translation>
    </message>
    <message>
        <source>打开工装串口失败</source>
        <translation>Falha ao abrir a porta serial do dispositivo de teste</translation>
    </message>
    <message>
        <source>工装状态错误</source>
        <translation>Erro de status do dispositivo de teste</translation>
    </message>
    <message>
        <source>校准超时</source>
        <translation>Tempo de calibração esgotado</translation>
    </message>
    <message>
        <source>检测偏差过大</source>
        <translation>O desvio do resultado é grande demais.</translation>
    </message>
    <message>
        <source>压力超出范围</source>
        <translation>Pressão fora da faixa</translation>
    </message>
    <message>
        <source>温度超出范围</source>
        <translation>Temperatura fora da faixa</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Tempo esgotado</translation>
    </message>
    <message>
        <source>压力振幅偏小</source>
        <translation>Amplitude de pressão baixa demais</translation>
    </message>
    <message>
        <source>泵输出值偏大</source>
        <translation>Saída da bomba alta demais</translation>
    </message>
    <message>
        <source>泵输出值偏小</source>
        <translation>Saída da bomba baixa demais</translation>
    </message>
    <message>
        <source>无可用数据</source>
        <translation>Nenhum dado disponível.</translation>
    </message>
    <message>
        <source>导出数据成功</source>
        <translation>Exportação concluída</translation>
    </message>
    <message>
        <source>数据导出失败</source>
        <translation>Falha na exportação.</translation>
    </message>
    <message>
        <source>正在升级，请稍侯...</source>
        <translation>Atualizando…</translation>
    </message>
    <message>
        <source>升级失败,请重试</source>
        <translation>Falha na atualização. Tente novamente.</translation>
    </message>
    <message>
        <source>升级包错误</source>
        <translation>Erro no arquivo de atualização.</translation>
    </message>
    <message>
        <source>未发现升级文件</source>
        <translation>Arquivo de atualização não encontrado.</translation>
    </message>
    <message>
        <source>仪器所有数据将被清除，是否继续？</source>
        <translation>Todos os dados do equipamento serão apagados. Continuar?</translation>
    </message>
    <message>
        <source>仪器正在恢复出厂设备，请稍侯...</source>
        <translation>Restaurando ajustes de fábrica…</translation>
    </message>
    <message>
        <source>确定需要屏幕校准</source>
        <translation>Confirma a calibração da tela?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有定标，是否继续?</source>
        <translation>A importação substituirá a calibração atual. Continuar?</translation>
    </message>
    <message>
        <source>导入成功后会覆盖原有数据，是否继续?</source>
        <translation>A importação substituirá os dados atuais. Continuar?</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>配置文件导入成功,仪器将自动重启</source>
        <translation>Config. importada. O equipamento será reiniciado.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行温控测试</source>
        <translation>Insira um cartão de teste para o controle de temperatura.</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>加热中...</source>
        <translation>Aquecendo…</translation>
    </message>
    <message>
        <source>加热完成</source>
        <translation>Aquecimento concluído.</translation>
    </message>
    <message>
        <source>请插入检测卡再进行检验</source>
        <translation>Insira um cartão de teste antes da verificação.</translation>
    </message>
    <message>
        <source>确定需要屏幕校准？</source>
        <translation>Confirma a calibração da tela?</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>升级包异常,无法升级</source>
        <translation>Erro no arquivo de atualização. Não é possível atualizar.</translation>
    </message>
    <message>
        <source>升级成功，请点击确定按钮重启仪器</source>
        <translation>Atualização concluída. Toque em OK para reiniciar o equipamento.</translation>
    </message>
    <message>
        <source>未发现适用本机区域的升级文件</source>
        <translation>Nenhum arquivo de atualização para a região deste equipamento foi encontrado.</translation>
    </message>
    <message>
        <source>升级包版本过低！</source>
        <translation>Versão do arquivo de atualização muito antiga.</translation>
    </message>
    <message>
        <source>压缩包解析异常!</source>
        <translation>Erro no arquivo de atualização.</translation>
    </message>
    <message>
        <source>输入密码错误</source>
        <translation>Senha incorreta.</translation>
    </message>
    <message>
        <source>U盘容量不足</source>
        <translation>Espaço insuficiente no pen drive.</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Espécie</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Lim. inferior</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Lim. superior</translation>
    </message>
    <message>
        <source>下限或上限输入不能为空</source>
        <translation>Preencha os limites inferior e superior.</translation>
    </message>
    <message>
        <source>下限不能大于或等于上限</source>
        <translation>O limite inferior deve ser menor que o superior.</translation>
    </message>
    <message>
        <source>下限不能小于XX</source>
        <translation>O limite inferior não pode ser menor que XX.</translation>
    </message>
    <message>
        <source>上限不能大于XX</source>
        <translation>O limite superior não pode ser maior que XX.</translation>
    </message>
    <message>
        <source>恢复出厂设置失败</source>
        <translation>Falha ao restaurar os ajustes de fábrica</translation>
    </message>
    <message>
        <source>板卡保存的参数未知</source>
        <translation>Valores salvos na placa de controle desconhecidos</translation>
    </message>
    <message>
        <source>板卡已重启，请重新进行此项</source>
        <translation>A placa de controle reiniciou. Execute esta etapa novamente.</translation>
    </message>
    <message>
        <source>时间设置失败,其他设置已保存</source>
        <translation>Falha ao definir a hora; os demais ajustes foram salvos.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，未能清除的文件或文件夹：XX</source>
        <translation>A restauração de fábrica não terminou. Arquivos ou pastas não apagados: XX</translation>
    </message>
    <message>
        <source>上次升级未能完成，后续升级无法安装，请联系客服</source>
        <translation>A última atualização não pôde ser concluída. Nenhuma outra atualização pode ser instalada. Contate o suporte técnico.</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除</source>
        <translation>A restauração de fábrica não terminou. Registros antigos no banco de dados não foram apagados</translation>
    </message>
    <message>
        <source>恢复出厂设置未完成，数据库中的旧记录未能清除，未能清除的文件或文件夹：XX</source>
        <translation>A restauração de fábrica não terminou. Registros antigos no banco de dados não foram apagados. Arquivos ou pastas não apagados: XX</translation>
    </message>
    <message>
        <source>上次升级尚未完成，请重启仪器后再升级</source>
        <translation>A última atualização ainda não foi concluída. Reinicie o equipamento antes de atualizar novamente.</translation>
    </message>
    <message>
        <source>板卡重启后未恢复连接</source>
        <translation>A placa de controle não respondeu após reiniciar.</translation>
    </message>
    <message>
        <source>板卡正在使用的参数未知，请重启仪器后再进行测试</source>
        <translation>Os valores em uso na placa de controle são desconhecidos. Reinicie o equipamento antes de realizar um teste.</translation>
    </message>
    <message>
        <source>正在测试，板卡未能重启，请在测试结束后重新进行此项</source>
        <translation>Há um teste em andamento: a placa de controle não foi reiniciada. Execute esta etapa novamente após o teste.</translation>
    </message>
</context>
<context>
    <name>QrcodeChkWidget</name>
    <message>
        <source>左偏</source>
        <translation>Desv. esq.</translation>
    </message>
    <message>
        <source>右偏</source>
        <translation>Desv. dir.</translation>
    </message>
    <message>
        <source>上偏</source>
        <translation>Desv. cima</translation>
    </message>
    <message>
        <source>下偏</source>
        <translation>Desv. baixo</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>低密度</source>
        <translation>Dens. baixa</translation>
    </message>
    <message>
        <source>高密度</source>
        <translation>Dens. alta</translation>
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
        <translation>Formulário</translation>
    </message>
</context>
<context>
    <name>QueryWidget</name>
    <message>
        <source>血型检测</source>
        <translation>Tipagem sanguínea</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Espécie</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID da amostra</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Teste</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Data inicial</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Data final</translation>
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
        <translation>Outro</translation>
    </message>
    <message>
        <source>凝血一项</source>
        <translation>Painel 1</translation>
    </message>
    <message>
        <source>凝血二项</source>
        <translation>Painel 2</translation>
    </message>
    <message>
        <source>凝血四项</source>
        <translation>Painel 4</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>RNDWidget</name>
    <message>
        <source>数据错误</source>
        <translation>Erro de dados</translation>
    </message>
    <message>
        <source>临时设置</source>
        <translation>Ajustes temporários</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Câmera desligada</translation>
    </message>
    <message>
        <source>显示小版本号</source>
        <translation>Mostrar versão secundária</translation>
    </message>
    <message>
        <source>显示夏令时标志</source>
        <translation>Mostrar horário de verão</translation>
    </message>
    <message>
        <source>震荡算法</source>
        <translation>Algoritmo de oscilação</translation>
    </message>
    <message>
        <source>准备</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>原始算法模拟</source>
        <translation>Recalcular dados brutos</translation>
    </message>
    <message>
        <source>模拟采样</source>
        <translation>Amostragem simulada</translation>
    </message>
    <message>
        <source>后级处理算法</source>
        <translation>Pós-processamento</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>Código QR</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>动物类型</source>
        <translation>Espécie</translation>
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
        <translation>Outro</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Teste</translation>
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
        <translation>Cálculo pós-proc.</translation>
    </message>
    <message>
        <source>正在测试，请稍后再试</source>
        <translation>Há um teste em andamento. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>无法找到U盘</source>
        <translation>Pen drive não encontrado. Insira-o e tente novamente.</translation>
    </message>
    <message>
        <source>没有可计算的csv文件</source>
        <translation>Nenhum arquivo CSV para calcular.</translation>
    </message>
    <message>
        <source>请输入二维码</source>
        <translation>Digite o código QR.</translation>
    </message>
    <message>
        <source>解析二维码错误</source>
        <translation>Erro ao ler o código QR</translation>
    </message>
    <message>
        <source>输入值无效</source>
        <translation>Entrada inválida</translation>
    </message>
    <message>
        <source>计算游标失败</source>
        <translation>Falha ao calcular o cursor</translation>
    </message>
    <message>
        <source>正在检卡...</source>
        <translation>Verificando o cartão…</translation>
    </message>
    <message>
        <source>正在读取模拟采样数据...</source>
        <translation>Lendo dados de amostragem simulada…</translation>
    </message>
    <message>
        <source>模拟采样发送中</source>
        <translation>Enviando dados de amostragem simulada…</translation>
    </message>
    <message>
        <source>没有找到模拟采样CSV文件</source>
        <translation>Arquivo CSV de amostragem simulada não encontrado.</translation>
    </message>
    <message>
        <source>无法打开模拟采样CSV文件</source>
        <translation>Não foi possível abrir o arquivo CSV de amostragem simulada.</translation>
    </message>
    <message>
        <source>模拟采样CSV文件未打开</source>
        <translation>O arquivo CSV de amostragem simulada não está aberto.</translation>
    </message>
    <message>
        <source>正在保存模拟采样数据...</source>
        <translation>Salvando dados de amostragem simulada…</translation>
    </message>
    <message>
        <source>模拟采样发送完成</source>
        <translation>Dados de amostragem simulada enviados.</translation>
    </message>
    <message>
        <source>模拟采样发送完成，保存失败</source>
        <translation>Dados de amostragem simulada enviados, mas houve falha ao salvar.</translation>
    </message>
    <message>
        <source>没有真实采样数据</source>
        <translation>Nenhum dado de amostragem real.</translation>
    </message>
    <message>
        <source>无法创建模拟采样数据目录</source>
        <translation>Não foi possível criar a pasta de dados de amostragem simulada.</translation>
    </message>
    <message>
        <source>保存模拟采样数据失败</source>
        <translation>Falha ao salvar os dados de amostragem simulada.</translation>
    </message>
</context>
<context>
    <name>ResultTableWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>按键1</source>
        <translation>Botão 1</translation>
    </message>
    <message>
        <source>按键2</source>
        <translation>Botão 2</translation>
    </message>
    <message>
        <source>按键3</source>
        <translation>Botão 3</translation>
    </message>
    <message>
        <source>按键4</source>
        <translation>Botão 4</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID amostra</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Teste</translation>
    </message>
    <message>
        <source>检测结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Tipagem</translation>
    </message>
</context>
<context>
    <name>ResultWarningDlg</name>
    <message>
        <source>检测结果超过检测上/下限，请及时关注动物状态！</source>
        <translation>O resultado ultrapassa o limite de medição superior/inferior. Acompanhe de perto o estado do animal!</translation>
    </message>
    <message>
        <source>注：以下情况也可能导致结果超过检测上/下限</source>
        <translation>Obs.: as situações a seguir também podem levar um resultado além dos limites de medição</translation>
    </message>
    <message>
        <source>1、样本中有气泡或少量凝块；</source>
        <translation>1. Bolhas ou pequenos coágulos na amostra;</translation>
    </message>
    <message>
        <source>2、检测卡与样本类型不匹配；</source>
        <translation>2. O cartão de teste não corresponde ao tipo de amostra;</translation>
    </message>
    <message>
        <source>3、抗凝血未按比例制备或充分混匀.</source>
        <translation>3. Sangue anticoagulado sem a proporção correta ou mal homogeneizado.</translation>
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
        <translation>Calibrar tela</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>SelectLanWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
</context>
<context>
    <name>SelfCheckFaultWidget</name>
    <message>
        <source>故障信息</source>
        <translation>Informações de falhas</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Limpar</translation>
    </message>
</context>
<context>
    <name>SelfCheckInsertCardDialog</name>
    <message>
        <source>二维码扫描失败。</source>
        <translation>Falha na leitura do código.</translation>
    </message>
    <message>
        <source>1.请先检查自检卡是否插入</source>
        <translation>1. Verifique primeiro se o cartão de autoteste está inserido</translation>
    </message>
    <message>
        <source>2.如果自检卡已插入，点击“继续”</source>
        <translation>2. Se o cartão de autoteste estiver inserido, toque em “Continuar”</translation>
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
        <translation>Insira o cartão de autoteste</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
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
        <translation>Autoteste</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>仪器自检</source>
        <translation>Autoteste</translation>
    </message>
</context>
<context>
    <name>SelfCheckingWidget</name>
    <message>
        <source>仪器自检</source>
        <translation>Autoteste do equipamento</translation>
    </message>
    <message>
        <source>插卡模块自检</source>
        <translation>Slot do cartão</translation>
    </message>
    <message>
        <source>摄像头自检</source>
        <translation>Câmera</translation>
    </message>
    <message>
        <source>加热模块自检</source>
        <translation>Aquecedor</translation>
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
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>网络设置</source>
        <translation>Rede</translation>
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
        <translation>Manutenção</translation>
    </message>
    <message>
        <source>高级维护</source>
        <translation>Avançado</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>个性化</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>关于信息</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>确定要关机？</source>
        <translation>Confirma o desligamento?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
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
        <translation>Formulário</translation>
    </message>
    <message>
        <source>设置日期和时间</source>
        <translation>Definir data e hora</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>自动同步时间</source>
        <translation>Sincronizar hora automaticamente</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>Fuso horário</translation>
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
        <translation>Formulário</translation>
    </message>
    <message>
        <source>请选择一种语言</source>
        <translation>Selecione um idioma</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Próximo</translation>
    </message>
</context>
<context>
    <name>StartMainWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
</context>
<context>
    <name>StartNetworkWiget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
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
        <translation>Conexão autom.</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Redes disponíveis</translation>
    </message>
    <message>
        <source>先连接网络再进行下一步</source>
        <translation>Conecte-se à rede antes de continuar</translation>
    </message>
</context>
<context>
    <name>StatusButton</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
</context>
<context>
    <name>SystemSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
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
        <translation>Fuso horário</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>显示亮度</source>
        <translation>Brilho da tela</translation>
    </message>
    <message>
        <source>提示音量</source>
        <translation>Volume dos avisos</translation>
    </message>
    <message>
        <source>加样音量</source>
        <translation>Volume de aplicação da amostra</translation>
    </message>
    <message>
        <source>键盘音量</source>
        <translation>Volume do teclado</translation>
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
        <translation>Teste</translation>
    </message>
    <message>
        <source>回顾</source>
        <translation>Histórico</translation>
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
        <translation>Erro de teste</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Código de erro:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>TestErrorWidget</name>
    <message>
        <source>检测异常</source>
        <translation>Erro de teste</translation>
    </message>
    <message>
        <source>错误代码:</source>
        <translation>Código de erro:</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Concluir</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Erro desconhecido</translation>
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
        <translation>Teste</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo de amostra</translation>
    </message>
    <message>
        <source>样本编号</source>
        <translation>ID da amostra</translation>
    </message>
    <message>
        <source>宠物昵称</source>
        <translation>Nome do animal</translation>
    </message>
    <message>
        <source>动物种类</source>
        <translation>Espécie</translation>
    </message>
    <message>
        <source>检测卡批号</source>
        <translation>Lote do cartão</translation>
    </message>
    <message>
        <source>检测时间</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>血型结果</source>
        <translation>Tipo sanguíneo</translation>
    </message>
    <message>
        <source>结果解析</source>
        <translation>Interpretação</translation>
    </message>
    <message>
        <source>临床意义</source>
        <translation>Signif. clínico</translation>
    </message>
    <message>
        <source>注意：检测结果超限，请结合临床症状判断或复检</source>
        <translation>Obs.: resultado fora da faixa. Confirme com os sinais clínicos ou repita o teste.</translation>
    </message>
    <message>
        <source>血型检测</source>
        <translation>Tipagem sanguínea</translation>
    </message>
    <message>
        <source>该样本检测结果为</source>
        <translation>O resultado desta amostra é </translation>
    </message>
    <message>
        <source>鉴定血型，保障输血安全与配种安全，建立供血库。</source>
        <translation>A tipagem sanguínea garante a segurança de transfusões e cruzamentos e permite formar um banco de doadores.</translation>
    </message>
    <message>
        <source>该样本检测结果无效。</source>
        <translation>O resultado desta amostra é inválido.</translation>
    </message>
    <message>
        <source>请按检测要求重新检测。</source>
        <translation>Repita o teste conforme os requisitos do teste.</translation>
    </message>
    <message>
        <source>检测结果供临床参考，请结合临床情况综合评估。</source>
        <translation>Os resultados são uma referência clínica. Avalie-os junto com o quadro clínico.</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Baixo</translation>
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
        <translation>Remova o cartão de teste usado</translation>
    </message>
</context>
<context>
    <name>TestingWidget</name>
    <message>
        <source>正在检测</source>
        <translation>Analisando</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Tempo restante</translation>
    </message>
    <message>
        <source>上一检测任务尚未结束，请稍后重试</source>
        <translation>O teste anterior ainda não terminou; tente novamente mais tarde</translation>
    </message>
    <message>
        <source>血型检测启动失败，请确认定位图及算法配置</source>
        <translation>Não foi possível iniciar a tipagem sanguínea; verifique a imagem de posicionamento e a configuração do algoritmo</translation>
    </message>
    <message>
        <source>血型检测结果保存失败</source>
        <translation>O resultado da tipagem sanguínea não foi salvo</translation>
    </message>
</context>
<context>
    <name>TimeWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
</context>
<context>
    <name>TouchTest</name>
    <message>
        <source>TouchTest</source>
        <translation>Teste de toque</translation>
    </message>
</context>
<context>
    <name>VersionInformationWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Informações da versão</translation>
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
        <translation>Procurando pacote de atualização…</translation>
    </message>
    <message>
        <source>正在解压升级包,请稍候...</source>
        <translation>Descompactando pacote de atualização…</translation>
    </message>
</context>
<context>
    <name>WarningLabel</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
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
        <translation>Ativar/ocultar Wi-Fi</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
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
        <translation>Detalhes</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Propriedade</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>已启用DHCP</source>
        <translation>DHCP ativado</translation>
    </message>
    <message>
        <source>物理地址</source>
        <translation>Endereço físico</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Endereço IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Máscara de rede</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Gateway padrão</translation>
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
        <translation>Rede</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Modo de rede</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Cabeada</translation>
    </message>
    <message>
        <source>无线</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>如果网络支持此设置，则可以获取自动指派的IP设置，否则，您需要从网络系统管理员处获得适当的IP地址</source>
        <translation>Você pode obter as configurações de IP automaticamente se a rede oferecer suporte a esse recurso. Caso contrário, solicite ao administrador da rede as configurações de IP adequadas.</translation>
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
        <translation>Endereço IP</translation>
    </message>
    <message>
        <source>请输入IP地址</source>
        <translation>Digite o endereço IP.</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Máscara de rede</translation>
    </message>
    <message>
        <source>请输入子网掩码</source>
        <translation>Digite a máscara de rede.</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Gateway padrão</translation>
    </message>
    <message>
        <source>自动获得DNS服务器地址</source>
        <translation>Obter o endereço do servidor DNS automaticamente</translation>
    </message>
    <message>
        <source>使用下面的DNS服务器地址</source>
        <translation>Usar os seguintes endereços de servidor DNS</translation>
    </message>
    <message>
        <source>首选DNS服务器</source>
        <translation>Servidor DNS preferencial</translation>
    </message>
    <message>
        <source>备用DNS服务器</source>
        <translation>Servidor DNS alternativo</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Detalhes</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salvar</translation>
    </message>
</context>
<context>
    <name>WirelessNetworkDetailDialog</name>
    <message>
        <source>详细信息</source>
        <translation>Detalhes</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Propriedade</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>Endereço IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Máscara de rede</translation>
    </message>
    <message>
        <source>默认网关</source>
        <translation>Gateway padrão</translation>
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
        <translation>Rede</translation>
    </message>
    <message>
        <source>网络方式</source>
        <translation>Modo de rede</translation>
    </message>
    <message>
        <source>有线</source>
        <translation>Cabeada</translation>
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
        <translation>Conexão autom.</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Redes disponíveis</translation>
    </message>
</context>
<context>
    <name>_4GWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
    </message>
    <message>
        <source>ICCID:</source>
        <translation>ICCID:</translation>
    </message>
    <message>
        <source>获取ICCID</source>
        <translation>Obter ICCID</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>获取状态</source>
        <translation>Obter status</translation>
    </message>
    <message>
        <source>信号强度:</source>
        <translation>Intens. do sinal:</translation>
    </message>
    <message>
        <source>获取信号强度</source>
        <translation>Obter sinal</translation>
    </message>
</context>
</TS>
