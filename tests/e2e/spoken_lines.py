#!/usr/bin/python3
"""What a screen reader gave speech-dispatcher to say, from speech-dispatcher's protocol log.

Follows the log (CustomLogFile "protocol") as speech-dispatcher writes it and appends each
message a client sent with SPEAK to OUTPUT, as plain text on a line of its own: the SSML
markup removed, blanks and line breaks squeezed. A message counts once it is sent, whether
or not speech-dispatcher speaks it to its end: Orca cancels what is still waiting whenever
a key is pressed, so what speech-dispatcher hands on depends on how busy the machine is,
and what Orca sends does not. Runs until it is ended.

Usage: spoken_lines.py PROTOCOL_LOG OUTPUT
"""
import html
import re
import sys
import time

# An entry of the log: "[date : microseconds] speechd:  CONNECTION:DATA:|TEXT\n| (LENGTH)"
# for what a client sent, "...:REPLY:|TEXT\n|" for the answer.
ENTRY = re.compile(r"^\[[^\]]*\] speechd: +(\d+):(DATA|REPLY):\|(.*?)\n\|(?: \(\d+\))?\n",
                   re.S | re.M)
END_OF_MESSAGE = "\r\n.\r\n"


def plain_text(message):
    """A message's text as it is said: markup and SSIP's dot escaping removed."""
    lines = [line[1:] if line.startswith("..") else line for line in re.split(r"\r?\n", message)]
    text = html.unescape(re.sub(r"<[^>]*>", "", " ".join(lines)))
    return " ".join(text.split())


class Reader:
    """Turns the log, as it grows, into the messages sent with SPEAK."""

    def __init__(self):
        self.pending = ""
        self.receiving = {}  # connection -> the message's text so far

    def feed(self, text):
        self.pending += text
        messages = []
        end = 0
        for entry in ENTRY.finditer(self.pending):
            end = entry.end()
            connection, kind, content = entry.groups()
            content += "\n"  # the line break before "|" is the content's own
            if kind == "REPLY":
                if content.startswith("230 "):  # OK RECEIVING DATA
                    self.receiving[connection] = ""
                continue
            if connection not in self.receiving:
                continue
            message = self.receiving[connection] + content
            # The terminating dot comes on a line of its own, alone or after the text.
            if message == ".\r\n" or message.endswith(END_OF_MESSAGE):
                del self.receiving[connection]
                text = plain_text(message[:-len(".\r\n")].rstrip("\r\n"))
                if text:
                    messages.append(text)
            else:
                self.receiving[connection] = message
        self.pending = self.pending[end:]
        return messages


def main():
    log_path, output_path = sys.argv[1:3]
    reader = Reader()
    while True:
        try:
            log = open(log_path, encoding="utf-8", errors="replace", newline="")
            break
        except FileNotFoundError:
            time.sleep(0.05)
    with log, open(output_path, "a", encoding="utf-8") as output:
        while True:
            text = log.read()
            if not text:
                time.sleep(0.05)
                continue
            for message in reader.feed(text):
                output.write(message + "\n")
            output.flush()


if __name__ == "__main__":
    main()
