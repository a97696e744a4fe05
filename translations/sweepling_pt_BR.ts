<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Font</name>
    <message>
        <source>MS Sans Serif;Microsoft Sans Serif;Arial;Liberation Sans;Arimo</source>
        <translation>MS Sans Serif;Microsoft Sans Serif;Arial;Liberation Sans;Arimo</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Sweepling Help</source>
        <translation>Ajuda do Sweepling</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; could not be found or read.

Sweepling looks for it beside the program and in ../share/sweepling/.</source>
        <translation>O arquivo de ajuda “%1” não foi encontrado ou não pôde ser lido.

O Sweepling o procura ao lado do programa e em ../share/sweepling/.</translation>
    </message>
    <message>
        <source>The help file has no topic for this item (context %1).</source>
        <translation>O arquivo de ajuda não tem um tópico para este item (contexto %1).</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; is missing or is not a Windows help file.

Sweepling looks for it beside the program.</source>
        <translation>O arquivo de ajuda “%1” não existe ou não é um arquivo de ajuda do Windows.

O Sweepling o procura ao lado do programa.</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sumário</translation>
    </message>
</context>
<context>
    <name>Help text</name>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>The folder is the value of the environment variable Temp (any letter case)</source>
        <translation>A pasta é o valor da variável de ambiente Temp (sem distinguir maiúsculas)</translation>
    </message>
    <message>
        <source>, else %1</source>
        <translation>, senão %1</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>To clear another folder, name it there:</source>
        <translation>Para limpar outra pasta, indique-a ali:</translation>
    </message>
    <message>
        <source>Empties your temporary folder: deletes every file and folder in it, keeps
the folder itself, and leaves what other programs are using.</source>
        <translation>Esvazia sua pasta temporária: exclui todos os arquivos e pastas dentro dela,
mantém a própria pasta e deixa o que outros programas estão usando.</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(nada)</translation>
    </message>
    <message>
        <source>show the window</source>
        <translation>mostrar a janela</translation>
    </message>
    <message>
        <source>clear without a window, then exit (any letter case); it takes
no folder, and with --dry-run it previews. On a terminal it
prints one line: what it reclaimed, the entries it deleted,
those it kept and why; elsewhere (at log-on) nothing</source>
        <translation>limpar sem janela e sair (sem distinguir maiúsculas); não
aceita pasta, e com --dry-run só mostra a prévia. Num terminal
escreve uma linha: o que liberou, os itens excluídos, os
mantidos e por quê; fora dele (no login), nada</translation>
    </message>
    <message>
        <source>preview: show what a clear would delete and keep, and why,
deleting, changing and logging nothing</source>
        <translation>prévia: mostrar o que uma limpeza excluiria e manteria, e por
quê, sem excluir, alterar ou registrar nada</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>mostrar este texto</translation>
    </message>
    <message>
        <source>show the program&apos;s name and version, and a line saying
whether the system confines deletions to the folder</source>
        <translation>mostrar o nome e a versão do programa, e uma linha dizendo se o
sistema restringe as exclusões à pasta</translation>
    </message>
    <message>
        <source>Any other argument that starts with - or /, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>Qualquer outro argumento que comece com - ou /, e qualquer argumento depois
de /Clean ou --dry-run que não seja um desses dois (repeti-los não muda
nada), é um erro.</translation>
    </message>
    <message>
        <source>Any other argument that starts with -, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>Qualquer outro argumento que comece com -, e qualquer argumento depois de
/Clean ou --dry-run que não seja um desses dois (repeti-los não muda nada), é
um erro.</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, or when this output cannot be written; 2 for
a usage error.</source>
        <translation>Status de saída: 0 quando a limpeza ou a prévia foi executada; 1 quando a
pasta é recusada por não ser uma pasta temporária, ou quando esta saída não
pode ser gravada; 2 para um erro de uso.</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, when this output cannot be written, or when
there is no display for the window; 2 for a usage error.</source>
        <translation>Status de saída: 0 quando a limpeza ou a prévia foi executada; 1 quando a
pasta é recusada por não ser uma pasta temporária, quando esta saída não pode
ser gravada ou quando não há tela para a janela; 2 para um erro de uso.</translation>
    </message>
    <message>
        <source>The preview writes one line per entry on standard output, five fields
separated by tabs:</source>
        <translation>A prévia escreve uma linha por item na saída padrão, com cinco campos
separados por tabulações:</translation>
    </message>
    <message>
        <source>The reason is - for an entry that goes; for one that stays:</source>
        <translation>O motivo é - para um item que sai; para um que fica:</translation>
    </message>
    <message>
        <source>A folder comes after everything in it, and an unchanged folder gives the
same lines in the same order. In a path a backslash is written \\, a
newline \n, a tab \t and any other control character \xHH for each of
its bytes. The summary, what a clear would reclaim and how many entries it
would delete and keep and why, goes to standard error, so that standard
output holds the entries&apos; lines alone.</source>
        <translation>Uma pasta vem depois de tudo o que contém, e uma pasta inalterada dá as mesmas
linhas na mesma ordem. Num caminho, uma barra invertida é escrita \\, uma
quebra de linha \n, uma tabulação \t e qualquer outro caractere de controle
\xHH para cada um de seus bytes. O resumo (o que uma limpeza liberaria,
quantos itens excluiria e manteria, e por quê) vai para a saída de erro, para
que a saída padrão contenha só as linhas dos itens.</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Arquivos:</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>configurações</translation>
    </message>
    <message>
        <source>(none: no home folder)</source>
        <translation>(nenhuma: sem pasta pessoal)</translation>
    </message>
    <message>
        <source>log</source>
        <translation>registro</translation>
    </message>
    <message>
        <source>(none: no log is kept)</source>
        <translation>(nenhum: nenhum registro é mantido)</translation>
    </message>
    <message>
        <source>log-on entry</source>
        <translation>entrada de login</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>Sweepling Log</source>
        <translation>Registro do Sweepling</translation>
    </message>
    <message>
        <source>Activity log</source>
        <translation>Registro de atividades</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalhes</translation>
    </message>
    <message>
        <source>Clear &amp;Log</source>
        <translation>&amp;Limpar registro</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ajuda</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <translation>Estatísticas:</translation>
    </message>
    <message>
        <source>Temp Folder:</source>
        <translation>Pasta temporária:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>Conteúdo:</translation>
    </message>
    <message>
        <source>Disk Space:</source>
        <translation>Espaço em disco:</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Limpar</translation>
    </message>
    <message>
        <source>Clear progress</source>
        <translation>Progresso da limpeza</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Startup:</source>
        <translation>Inicialização:</translation>
    </message>
    <message>
        <source>Run At Startup</source>
        <translation>Executar na inicialização</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Registro de atividades:</translation>
    </message>
    <message>
        <source>Log Results</source>
        <translation>Registrar resultados</translation>
    </message>
    <message>
        <source>Safety:</source>
        <translation>Segurança:</translation>
    </message>
    <message>
        <source>&amp;Keep files changed in the last</source>
        <translation>&amp;Manter arquivos alterados nas últimas</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>horas</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Web Site:</source>
        <translation>Site:</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>View &amp;Log</source>
        <translation>&amp;Ver registro</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ajuda</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Parar</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The settings could not be stored in &quot;%1&quot;: %2.</source>
        <translation>Não foi possível salvar as configurações em “%1”: %2.</translation>
    </message>
    <message>
        <source>sweepling: there is no display to show the window on. To clear without a window: sweepling /Clean; for the other switches: sweepling --help.</source>
        <translation>sweepling: não há nenhuma tela para mostrar a janela. Para limpar sem janela: sweepling /Clean; para as outras opções: sweepling --help.</translation>
    </message>
    <message>
        <source>The log &quot;%1&quot; could not be deleted: its lines are still in it.</source>
        <translation>Não foi possível excluir o registro “%1”: suas linhas continuam nele.</translation>
    </message>
    <message>
        <source>sweepling: could not write to standard output.</source>
        <translation>sweepling: não foi possível gravar na saída padrão.</translation>
    </message>
    <message>
        <source>sweepling: %1 Nothing was cleared.</source>
        <translation>sweepling: %1 Nada foi limpo.</translation>
    </message>
    <message>
        <source>sweepling: the window cannot be shown: %1</source>
        <translation>sweepling: não é possível mostrar a janela: %1</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, and this program was started without one. Run it from a console window, or redirect its output to a file.</source>
        <translation>sweepling --dry-run escreve na saída padrão o que uma limpeza excluiria e manteria, e este programa foi iniciado sem ela. Execute-o a partir de uma janela de console ou redirecione a saída para um arquivo.</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, which is closed. Give it a terminal, a file or a pipe.</source>
        <translation>sweepling --dry-run escreve na saída padrão o que uma limpeza excluiria e manteria, e ela está fechada. Direcione-a para um terminal, um arquivo ou um pipe.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ocorreu um erro inesperado.</translation>
    </message>
    <message>
        <source>The window classes could not be registered.</source>
        <translation>Não foi possível registrar as classes de janela.</translation>
    </message>
    <message>
        <source>The main window could not be created.</source>
        <translation>Não foi possível criar a janela principal.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>%1 is your home folder.</source>
        <translation>%1 é a sua pasta pessoal.</translation>
    </message>
    <message>
        <source>%1 holds your home folder.</source>
        <translation>%1 contém a sua pasta pessoal.</translation>
    </message>
    <message>
        <source>%1 is one of your personal folders.</source>
        <translation>%1 é uma das suas pastas de usuário.</translation>
    </message>
    <message>
        <source>%1 holds one of your personal folders.</source>
        <translation>%1 contém uma das suas pastas de usuário.</translation>
    </message>
    <message>
        <source>%1 is not an existing folder.</source>
        <translation>%1 não é uma pasta existente.</translation>
    </message>
    <message>
        <source>%1 cannot be checked: it changed while it was opened.</source>
        <translation>%1 não pode ser verificada: ela mudou enquanto era aberta.</translation>
    </message>
    <message>
        <source>%1 is the root of the file system.</source>
        <translation>%1 é a raiz do sistema de arquivos.</translation>
    </message>
    <message>
        <source>%1 is a system folder.</source>
        <translation>%1 é uma pasta do sistema.</translation>
    </message>
    <message>
        <source>%1 lies inside a system folder.</source>
        <translation>%1 fica dentro de uma pasta do sistema.</translation>
    </message>
    <message>
        <source>No temporary folder is set.</source>
        <translation>Nenhuma pasta temporária está definida.</translation>
    </message>
    <message>
        <source>%1 is not an absolute path.</source>
        <translation>%1 não é um caminho absoluto.</translation>
    </message>
    <message>
        <source>%1 does not answer: the file system it lies on has stopped responding.</source>
        <translation>%1 não responde: o sistema de arquivos em que ela está parou de responder.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 não pode ser aberta.</translation>
    </message>
    <message>
        <source>%1 is too long a path for the system to open.</source>
        <translation>%1 é um caminho longo demais para o sistema abrir.</translation>
    </message>
    <message>
        <source>%1 is your profile folder.</source>
        <translation>%1 é a sua pasta de perfil.</translation>
    </message>
    <message>
        <source>%1 holds your profile folder.</source>
        <translation>%1 contém a sua pasta de perfil.</translation>
    </message>
    <message>
        <source>%1 is one of your application data folders.</source>
        <translation>%1 é uma das suas pastas de dados de aplicativos.</translation>
    </message>
    <message>
        <source>%1 holds one of your application data folders.</source>
        <translation>%1 contém uma das suas pastas de dados de aplicativos.</translation>
    </message>
    <message>
        <source>%1 is the root of a drive.</source>
        <translation>%1 é a raiz de uma unidade.</translation>
    </message>
    <message>
        <source>%1 cannot be checked.</source>
        <translation>%1 não pode ser verificada.</translation>
    </message>
    <message>
        <source>%1 cannot be named in this system&apos;s code page.</source>
        <translation>%1 não pode ser representada na página de código deste sistema.</translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Reclaimed %1 before the clear was stopped</source>
        <translation>Espaço liberado antes de a limpeza ser interrompida: %1</translation>
    </message>
    <message>
        <source>Reclaimed %1</source>
        <translation>Espaço liberado: %1</translation>
    </message>
    <message>
        <source>in use</source>
        <translation>em uso</translation>
    </message>
    <message>
        <source>recent</source>
        <translation>recente</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <translation>não pode ser excluído</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>pertence a outro usuário</translation>
    </message>
    <message>
        <source>owned by other users</source>
        <translation>pertencem a outros usuários</translation>
    </message>
    <message>
        <source>a mount point</source>
        <translation>um ponto de montagem</translation>
    </message>
    <message>
        <source>mount points</source>
        <translation>são pontos de montagem</translation>
    </message>
    <message>
        <source>one of Sweepling&apos;s own files</source>
        <translation>um dos arquivos do próprio Sweepling</translation>
    </message>
    <message>
        <source>Sweepling&apos;s own files</source>
        <translation>são arquivos do próprio Sweepling</translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation>
            <numerusform>Espaço liberado: %1; %2 item foi mantido</numerusform>
            <numerusform>Espaço liberado: %1; %2 itens foram mantidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation>
            <numerusform>Espaço liberado: %1; %2 item foi mantido: %3</numerusform>
            <numerusform>Espaço liberado: %1; %2 itens foram mantidos: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation>
            <numerusform>Espaço liberado: %1; %2 item foi mantido: %3</numerusform>
            <numerusform>Espaço liberado: %1; %2 itens foram mantidos; a maioria %3</numerusform>
        </translation>
    </message>
    <message>
        <source>in use</source>
        <comment>more than one</comment>
        <translation>estão em uso</translation>
    </message>
    <message>
        <source>recent</source>
        <comment>more than one</comment>
        <translation>são recentes</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <comment>more than one</comment>
        <translation>não podem ser excluídos</translation>
    </message>
</context>
<context>
    <name>Startup entry</name>
    <message>
        <source>%1, value &quot;%2&quot;</source>
        <translation>%1, valor “%2”</translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message numerus="yes">
        <source>%1 Files, %2 Folders</source>
        <translation>
            <numerusform>%1 arquivo, %2</numerusform>
            <numerusform>%1 arquivos, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 Bytes (%2 bytes)</source>
        <translation>
            <numerusform>%1 byte (%2 byte)</numerusform>
            <numerusform>%1 bytes (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 KB (%2 bytes)</source>
        <translation>
            <numerusform>%1 KB (%2 byte)</numerusform>
            <numerusform>%1 KB (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 MB (%2 bytes)</source>
        <translation>
            <numerusform>%1 MB (%2 byte)</numerusform>
            <numerusform>%1 MB (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 GB (%2 bytes)</source>
        <translation>
            <numerusform>%1 GB (%2 byte)</numerusform>
            <numerusform>%1 GB (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 TB (%2 bytes)</source>
        <translation>
            <numerusform>%1 TB (%2 byte)</numerusform>
            <numerusform>%1 TB (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1</source>
        <comment>the folders of &quot;%1 Files, %2 Folders&quot;</comment>
        <extracomment>The count of folders, as %2 in &quot;%1 Files, %2 Folders&quot;: where the translation of that text leaves the word for folders to this one, the count with that word in the form it needs.</extracomment>
        <translation>
            <numerusform>%1 pasta</numerusform>
            <numerusform>%1 pastas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message numerus="yes">
        <source>%1 entries</source>
        <translation>
            <numerusform>%1 item</numerusform>
            <numerusform>%1 itens</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in use</source>
        <translation>
            <numerusform>%1 em uso</numerusform>
            <numerusform>%1 em uso</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 recent</source>
        <translation>
            <numerusform>%1 recente</numerusform>
            <numerusform>%1 recentes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 owned by other users</source>
        <translation>
            <numerusform>%1 de outro usuário</numerusform>
            <numerusform>%1 de outros usuários</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of Sweepling&apos;s own files</source>
        <translation>
            <numerusform>%1 do próprio Sweepling</numerusform>
            <numerusform>%1 do próprio Sweepling</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 mount points</source>
        <translation>
            <numerusform>%1 ponto de montagem</numerusform>
            <numerusform>%1 pontos de montagem</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 that cannot be deleted</source>
        <translation>
            <numerusform>%1 que não pode ser excluído</numerusform>
            <numerusform>%1 que não podem ser excluídos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 holding entries that stay</source>
        <translation>
            <numerusform>%1 com itens mantidos</numerusform>
            <numerusform>%1 com itens mantidos</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message numerus="yes">
        <source>A clear would reclaim %1, deleting %2 and keeping %3%4.</source>
        <translation>
            <numerusform>Uma limpeza liberaria %1: excluiria %2 e manteria %3%4.</numerusform>
            <numerusform>Uma limpeza liberaria %1: excluiria %2 e manteria %3%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1, deleted %2 and kept %3%4.</source>
        <translation>
            <numerusform>Espaço liberado: %1; %2 e %3 mantido%4.</numerusform>
            <numerusform>Espaço liberado: %1; %2 e %3 mantidos%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 entries</source>
        <comment>deleted</comment>
        <extracomment>The entries the clear deleted, in &quot;Reclaimed %1, deleted %2 and kept %3%4.&quot;: the count with the word for entries and, where the language needs it there, &quot;deleted&quot;.</extracomment>
        <translation>
            <numerusform>%1 item excluído</numerusform>
            <numerusform>%1 itens excluídos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (set Temp=DIR, then sweepling /Clean)</source>
        <translation>argumento inesperado “%1”: a pasta é escolhida por Temp (set Temp=DIR, depois sweepling /Clean)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (Temp=DIR sweepling /Clean)</source>
        <translation>argumento inesperado “%1”: a pasta é escolhida por Temp (Temp=DIR sweepling /Clean)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opção desconhecida “%1”</translation>
    </message>
</context>
<context>
    <name>Version</name>
    <message>
        <source>Deletions: not confined by the system; each folder being emptied is held against moves and checked to lie in the temporary folder</source>
        <translation>Exclusões: não restritas pelo sistema; cada pasta que está sendo esvaziada fica protegida contra movimentação e é verificada quanto a estar dentro da pasta temporária</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (this system offers no Landlock)</source>
        <translation>Exclusões: não restritas pelo kernel (este sistema não oferece Landlock)</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (%1 refused: %2)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number, %2 the system&apos;s reason</extracomment>
        <translation>Exclusões: não restritas pelo kernel (%1 recusado: %2)</translation>
    </message>
    <message>
        <source>Deletions: confined to the temporary folder by the kernel (%1)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number</extracomment>
        <translation>Exclusões: restritas à pasta temporária pelo kernel (%1)</translation>
    </message>
</context>
</TS>
