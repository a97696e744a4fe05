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
        <translation type="unfinished"></translation>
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
</context>
<context>
    <name>Result</name>
    <message>
        <source>Reclaimed %1 before the clear was stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaimed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>owned by other users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a mount point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mount points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one of Sweepling&apos;s own files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sweepling&apos;s own files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entry stayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entries stayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entry stayed: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaimed %1; %2 entries stayed, most of them %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message>
        <source>%1 Files, %2 Folders</source>
        <translation>%1 ファイル、%2 フォルダー</translation>
    </message>
    <message>
        <source>%1 Bytes (%2 bytes)</source>
        <translation>%1 バイト (%2 バイト)</translation>
    </message>
    <message>
        <source>%1 KB (%2 bytes)</source>
        <translation>%1 KB (%2 バイト)</translation>
    </message>
    <message>
        <source>%1 MB (%2 bytes)</source>
        <translation>%1 MB (%2 バイト)</translation>
    </message>
    <message>
        <source>%1 GB (%2 bytes)</source>
        <translation>%1 GB (%2 バイト)</translation>
    </message>
    <message>
        <source>%1 TB (%2 bytes)</source>
        <translation>%1 TB (%2 バイト)</translation>
    </message>
</context>
</TS>
