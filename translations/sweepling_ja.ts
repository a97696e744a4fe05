<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Font</name>
    <message>
        <source>MS Sans Serif;Microsoft Sans Serif;Arial;Liberation Sans;Arimo</source>
        <translation>MS UI Gothic;Meiryo UI;Noto Sans CJK JP;Noto Sans JP;IPAGothic;VL Gothic</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Sweepling Help</source>
        <translation>Sweepling ヘルプ</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; could not be found or read.

Sweepling looks for it beside the program and in ../share/sweepling/.</source>
        <translation>ヘルプ ファイル「%1」が見つからないか、読み込めません。

Sweepling はこのファイルをプログラムと同じフォルダーと ../share/sweepling/ で探します。</translation>
    </message>
    <message>
        <source>The help file has no topic for this item (context %1).</source>
        <translation>ヘルプ ファイルにこの項目のトピックがありません (コンテキスト %1)。</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; is missing or is not a Windows help file.

Sweepling looks for it beside the program.</source>
        <translation>ヘルプ ファイル「%1」が見つからないか、Windows ヘルプ ファイルではありません。

Sweepling はこのファイルをプログラムと同じフォルダーで探します。</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>目次</translation>
    </message>
</context>
<context>
    <name>Help text</name>
    <message>
        <source>Usage: %1</source>
        <translation>使い方: %1</translation>
    </message>
    <message>
        <source>The folder is the value of the environment variable Temp (any letter case)</source>
        <translation>フォルダーは環境変数 Temp (大文字小文字を区別しない) の値です</translation>
    </message>
    <message>
        <source>, else %1</source>
        <translation>。ない場合は %1</translation>
    </message>
    <message>
        <source>.</source>
        <translation>。</translation>
    </message>
    <message>
        <source>To clear another folder, name it there:</source>
        <translation>別のフォルダーをクリアするには、そこで指定します:</translation>
    </message>
    <message>
        <source>Empties your temporary folder: deletes every file and folder in it, keeps
the folder itself, and leaves what other programs are using.</source>
        <translation>一時フォルダーを空にします。中のファイルとフォルダーをすべて削除し、フォルダー
自体は残し、他のプログラムが使用中のものはそのままにします。</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(なし)</translation>
    </message>
    <message>
        <source>show the window</source>
        <translation>ウィンドウを表示します</translation>
    </message>
    <message>
        <source>clear without a window, then exit (any letter case); it takes
no folder, and with --dry-run it previews. On a terminal it
prints one line: what it reclaimed, the entries it deleted,
those it kept and why; elsewhere (at log-on) nothing</source>
        <translation>ウィンドウなしでクリアして終了します (大文字小文字を
区別しない)。フォルダーは指定できず、--dry-run と併用
するとプレビューします。端末では、解放した量、削除した
項目、残した項目とその理由を 1 行で表示します。それ以外
(ログオン時) は何も表示しません</translation>
    </message>
    <message>
        <source>preview: show what a clear would delete and keep, and why,
deleting, changing and logging nothing</source>
        <translation>プレビュー: クリアで削除される項目と残る項目、その理由を
表示します。削除、変更、ログへの記録は一切しません</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>このテキストを表示します</translation>
    </message>
    <message>
        <source>show the program&apos;s name and version, and a line saying
whether the system confines deletions to the folder</source>
        <translation>プログラムの名前とバージョン、およびシステムが削除を
フォルダー内に制限するかどうかを示す行を表示します</translation>
    </message>
    <message>
        <source>Any other argument that starts with - or /, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>- または / で始まるその他の引数と、/Clean または --dry-run の後のこの 2 つ
以外の引数はすべてエラーになります (繰り返しても何も変わりません)。</translation>
    </message>
    <message>
        <source>Any other argument that starts with -, and any argument after /Clean or
--dry-run but those two (a repeat changes nothing), is an error.</source>
        <translation>- で始まるその他の引数と、/Clean または --dry-run の後のこの 2 つ以外の
引数はすべてエラーになります (繰り返しても何も変わりません)。</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, or when this output cannot be written; 2 for
a usage error.</source>
        <translation>終了ステータス: クリアまたはプレビューを実行したときは 0、フォルダーが一時
フォルダーではないとして拒否されたとき、またはこの出力を書き込めないときは
1、使い方の誤りは 2 です。</translation>
    </message>
    <message>
        <source>Exit status: 0 when the clear or the preview ran; 1 when the folder is
refused as no temporary folder, when this output cannot be written, or when
there is no display for the window; 2 for a usage error.</source>
        <translation>終了ステータス: クリアまたはプレビューを実行したときは 0、フォルダーが一時
フォルダーではないとして拒否されたとき、この出力を書き込めないとき、または
ウィンドウを表示するディスプレイがないときは 1、使い方の誤りは 2 です。</translation>
    </message>
    <message>
        <source>The preview writes one line per entry on standard output, five fields
separated by tabs:</source>
        <translation>プレビューは項目ごとに 1 行を標準出力に書き出します。タブで区切った 5 つの
フィールドです:</translation>
    </message>
    <message>
        <source>The reason is - for an entry that goes; for one that stays:</source>
        <translation>理由は、削除される項目では - です。残る項目では次のいずれかです:</translation>
    </message>
    <message>
        <source>A folder comes after everything in it, and an unchanged folder gives the
same lines in the same order. In a path a backslash is written \\, a
newline \n, a tab \t and any other control character \xHH for each of
its bytes. The summary, what a clear would reclaim and how many entries it
would delete and keep and why, goes to standard error, so that standard
output holds the entries&apos; lines alone.</source>
        <translation>フォルダーはその中身すべての後に続き、変更のないフォルダーは同じ行を同じ順序で
出力します。パスでは、バックスラッシュは \\、改行は \n、タブは \t、その他の
制御文字はバイトごとに \xHH と書きます。要約 (クリアで解放される量、削除される
項目と残る項目の数、その理由) は標準エラー出力に書き出されるため、標準出力には
項目の行だけが含まれます。</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>ファイル:</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>(none: no home folder)</source>
        <translation>(なし: ホーム フォルダーがありません)</translation>
    </message>
    <message>
        <source>log</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>(none: no log is kept)</source>
        <translation>(なし: ログは記録されません)</translation>
    </message>
    <message>
        <source>log-on entry</source>
        <translation>ログオン エントリ</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>Sweepling Log</source>
        <translation>Sweepling ログ</translation>
    </message>
    <message>
        <source>Activity log</source>
        <translation>動作ログ</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Clear &amp;Log</source>
        <translation>ログのクリア(&amp;L)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <translation>統計:</translation>
    </message>
    <message>
        <source>Temp Folder:</source>
        <translation>一時フォルダー:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>内容:</translation>
    </message>
    <message>
        <source>Disk Space:</source>
        <translation>ディスク使用量:</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>クリア(&amp;C)</translation>
    </message>
    <message>
        <source>Clear progress</source>
        <translation>クリアの進行状況</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Startup:</source>
        <translation>スタートアップ:</translation>
    </message>
    <message>
        <source>Run At Startup</source>
        <translation>ログオン時に実行</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>動作ログ:</translation>
    </message>
    <message>
        <source>Log Results</source>
        <translation>結果をログに記録</translation>
    </message>
    <message>
        <source>Safety:</source>
        <translation>安全:</translation>
    </message>
    <message>
        <source>&amp;Keep files changed in the last</source>
        <translation>最近変更したファイルを残す(&amp;K):</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>時間以内</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Web Site:</source>
        <translation>Web サイト:</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>電子メール</translation>
    </message>
    <message>
        <source>View &amp;Log</source>
        <translation>ログの表示(&amp;L)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The settings could not be stored in &quot;%1&quot;: %2.</source>
        <translation>設定を「%1」に保存できませんでした: %2。</translation>
    </message>
    <message>
        <source>sweepling: there is no display to show the window on. To clear without a window: sweepling /Clean; for the other switches: sweepling --help.</source>
        <translation>sweepling: ウィンドウを表示するディスプレイがありません。ウィンドウなしでクリアするには sweepling /Clean を、その他のスイッチについては sweepling --help を実行してください。</translation>
    </message>
    <message>
        <source>The log &quot;%1&quot; could not be deleted: its lines are still in it.</source>
        <translation>ログ「%1」を削除できませんでした。ログの行はそのまま残っています。</translation>
    </message>
    <message>
        <source>sweepling: could not write to standard output.</source>
        <translation>sweepling: 標準出力に書き込めませんでした。</translation>
    </message>
    <message>
        <source>sweepling: %1 Nothing was cleared.</source>
        <translation>sweepling: %1何もクリアしませんでした。</translation>
    </message>
    <message>
        <source>sweepling: the window cannot be shown: %1</source>
        <translation>sweepling: ウィンドウを表示できません: %1</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, and this program was started without one. Run it from a console window, or redirect its output to a file.</source>
        <translation>sweepling --dry-run はクリアで削除される項目と残る項目を標準出力に書き出しますが、このプログラムは標準出力なしで起動されました。コンソール ウィンドウから実行するか、出力をファイルにリダイレクトしてください。</translation>
    </message>
    <message>
        <source>sweepling --dry-run writes what a clear would delete and keep to standard output, which is closed. Give it a terminal, a file or a pipe.</source>
        <translation>sweepling --dry-run はクリアで削除される項目と残る項目を標準出力に書き出しますが、標準出力は閉じられています。端末、ファイル、またはパイプを指定してください。</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>予期しないエラーが発生しました。</translation>
    </message>
    <message>
        <source>The window classes could not be registered.</source>
        <translation>ウィンドウ クラスを登録できませんでした。</translation>
    </message>
    <message>
        <source>The main window could not be created.</source>
        <translation>メイン ウィンドウを作成できませんでした。</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>%1 is your home folder.</source>
        <translation>%1 はホーム フォルダーです。</translation>
    </message>
    <message>
        <source>%1 holds your home folder.</source>
        <translation>%1 にはホーム フォルダーが含まれています。</translation>
    </message>
    <message>
        <source>%1 is one of your personal folders.</source>
        <translation>%1 は個人用フォルダーの 1 つです。</translation>
    </message>
    <message>
        <source>%1 holds one of your personal folders.</source>
        <translation>%1 には個人用フォルダーが含まれています。</translation>
    </message>
    <message>
        <source>%1 is not an existing folder.</source>
        <translation>%1 は既存のフォルダーではありません。</translation>
    </message>
    <message>
        <source>%1 cannot be checked: it changed while it was opened.</source>
        <translation>%1 を確認できません: 開いている間に変更されました。</translation>
    </message>
    <message>
        <source>%1 is the root of the file system.</source>
        <translation>%1 はファイル システムのルートです。</translation>
    </message>
    <message>
        <source>%1 is a system folder.</source>
        <translation>%1 はシステム フォルダーです。</translation>
    </message>
    <message>
        <source>%1 lies inside a system folder.</source>
        <translation>%1 はシステム フォルダーの中にあります。</translation>
    </message>
    <message>
        <source>No temporary folder is set.</source>
        <translation>一時フォルダーが設定されていません。</translation>
    </message>
    <message>
        <source>%1 is not an absolute path.</source>
        <translation>%1 は絶対パスではありません。</translation>
    </message>
    <message>
        <source>%1 does not answer: the file system it lies on has stopped responding.</source>
        <translation>%1 が応答しません: このフォルダーがあるファイル システムが応答を停止しました。</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 を開けません。</translation>
    </message>
    <message>
        <source>%1 is too long a path for the system to open.</source>
        <translation>%1 はパスが長すぎるため、システムで開けません。</translation>
    </message>
    <message>
        <source>%1 is your profile folder.</source>
        <translation>%1 はプロファイル フォルダーです。</translation>
    </message>
    <message>
        <source>%1 holds your profile folder.</source>
        <translation>%1 にはプロファイル フォルダーが含まれています。</translation>
    </message>
    <message>
        <source>%1 is one of your application data folders.</source>
        <translation>%1 はアプリケーション データ フォルダーの 1 つです。</translation>
    </message>
    <message>
        <source>%1 holds one of your application data folders.</source>
        <translation>%1 にはアプリケーション データ フォルダーが含まれています。</translation>
    </message>
    <message>
        <source>%1 is the root of a drive.</source>
        <translation>%1 はドライブのルートです。</translation>
    </message>
    <message>
        <source>%1 cannot be checked.</source>
        <translation>%1 を確認できません。</translation>
    </message>
    <message>
        <source>%1 cannot be named in this system&apos;s code page.</source>
        <translation>%1 はこのシステムのコード ページでは表せません。</translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Reclaimed %1 before the clear was stopped</source>
        <translation>クリアを停止するまでに %1 を解放しました</translation>
    </message>
    <message>
        <source>Reclaimed %1</source>
        <translation>%1 を解放しました</translation>
    </message>
    <message>
        <source>in use</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>recent</source>
        <translation>最近の変更</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <translation>削除できない</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>別のユーザーが所有</translation>
    </message>
    <message>
        <source>owned by other users</source>
        <translation>他のユーザーが所有</translation>
    </message>
    <message>
        <source>a mount point</source>
        <translation>マウント ポイント</translation>
    </message>
    <message>
        <source>mount points</source>
        <translation>マウント ポイント</translation>
    </message>
    <message>
        <source>one of Sweepling&apos;s own files</source>
        <translation>Sweepling 自身のファイル</translation>
    </message>
    <message>
        <source>Sweepling&apos;s own files</source>
        <translation>Sweepling 自身のファイル</translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation>
            <numerusform>%1 を解放しました。%2 個の項目が残りました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation>
            <numerusform>%1 を解放しました。%2 個の項目が残りました: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation>
            <numerusform>%1 を解放しました。%2 個の項目が残りました (主な理由: %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>in use</source>
        <comment>more than one</comment>
        <translation>使用中</translation>
    </message>
    <message>
        <source>recent</source>
        <comment>more than one</comment>
        <translation>最近の変更</translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <comment>more than one</comment>
        <translation>削除できない</translation>
    </message>
</context>
<context>
    <name>Startup entry</name>
    <message>
        <source>%1, value &quot;%2&quot;</source>
        <translation>%1、値「%2」</translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message numerus="yes">
        <source>%1 Files, %2 Folders</source>
        <translation>
            <numerusform>%1 ファイル、%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 Bytes (%2 bytes)</source>
        <translation>
            <numerusform>%1 バイト (%2 バイト)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 KB (%2 bytes)</source>
        <translation>
            <numerusform>%1 KB (%2 バイト)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 MB (%2 bytes)</source>
        <translation>
            <numerusform>%1 MB (%2 バイト)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 GB (%2 bytes)</source>
        <translation>
            <numerusform>%1 GB (%2 バイト)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 TB (%2 bytes)</source>
        <translation>
            <numerusform>%1 TB (%2 バイト)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1</source>
        <comment>the folders of &quot;%1 Files, %2 Folders&quot;</comment>
        <extracomment>The count of folders, as %2 in &quot;%1 Files, %2 Folders&quot;: where the translation of that text leaves the word for folders to this one, the count with that word in the form it needs.</extracomment>
        <translation>
            <numerusform>%1 フォルダー</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message numerus="yes">
        <source>%1 entries</source>
        <translation>
            <numerusform>%1 個の項目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in use</source>
        <translation>
            <numerusform>使用中 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 recent</source>
        <translation>
            <numerusform>最近の変更 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 owned by other users</source>
        <translation>
            <numerusform>他のユーザーが所有 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of Sweepling&apos;s own files</source>
        <translation>
            <numerusform>Sweepling 自身のファイル %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 mount points</source>
        <translation>
            <numerusform>マウント ポイント %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 that cannot be deleted</source>
        <translation>
            <numerusform>削除できない項目 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 holding entries that stay</source>
        <translation>
            <numerusform>残る項目を含むフォルダー %1</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message numerus="yes">
        <source>A clear would reclaim %1, deleting %2 and keeping %3%4.</source>
        <translation>
            <numerusform>クリアすると %1 を解放し、%2を削除して %3 個を残します%4。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reclaimed %1, deleted %2 and kept %3%4.</source>
        <translation>
            <numerusform>%1 を解放し、%2を削除して %3 個を残しました%4。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 entries</source>
        <comment>deleted</comment>
        <extracomment>The entries the clear deleted, in &quot;Reclaimed %1, deleted %2 and kept %3%4.&quot;: the count with the word for entries and, where the language needs it there, &quot;deleted&quot;.</extracomment>
        <translation>
            <numerusform>%1 個の項目</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (set Temp=DIR, then sweepling /Clean)</source>
        <translation>予期しない引数「%1」: フォルダーは Temp で指定します (set Temp=DIR の後に sweepling /Clean)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the folder is chosen by Temp (Temp=DIR sweepling /Clean)</source>
        <translation>予期しない引数「%1」: フォルダーは Temp で指定します (Temp=DIR sweepling /Clean)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>不明なオプション「%1」</translation>
    </message>
</context>
<context>
    <name>Version</name>
    <message>
        <source>Deletions: not confined by the system; each folder being emptied is held against moves and checked to lie in the temporary folder</source>
        <translation>削除: システムによる制限なし。空にしている各フォルダーは移動できないように保持され、一時フォルダー内にあることが確認されます</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (this system offers no Landlock)</source>
        <translation>削除: カーネルによる制限なし (このシステムには Landlock がありません)</translation>
    </message>
    <message>
        <source>Deletions: not confined by the kernel (%1 refused: %2)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number, %2 the system&apos;s reason</extracomment>
        <translation>削除: カーネルによる制限なし (%1 が拒否されました: %2)</translation>
    </message>
    <message>
        <source>Deletions: confined to the temporary folder by the kernel (%1)</source>
        <extracomment>%1 is &quot;Landlock ABI&quot; and its number</extracomment>
        <translation>削除: カーネルにより一時フォルダー内に制限 (%1)</translation>
    </message>
</context>
</TS>
