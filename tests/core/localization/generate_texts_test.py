#!/usr/bin/env python3
"""The text catalog generator writes a record per language and refuses faulty catalogs with a
message that names the file and the field."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "src", "core", "localization", "generate_texts.py")
ENGLISH = {"title": "Settings\u2026", "countFormat": "%d of %d", "pairFormat": "%@ and %@"}
FORMATS = "# the texts with placeholders\ncountFormat\n\npairFormat  # two names\n"


def run(files, type_name="Demo"):
    """files: name -> JSON text (or an object to dump)."""
    with tempfile.TemporaryDirectory() as folder:
        catalog = os.path.join(folder, "demo")
        os.makedirs(catalog)
        for name, content in files.items():
            with open(os.path.join(catalog, name), "w", encoding="utf-8") as handle:
                handle.write(content if isinstance(content, str) else json.dumps(content, ensure_ascii=False))
        output = os.path.join(folder, "out")
        result = subprocess.run([sys.executable, GENERATOR, "--catalog", catalog, "--type", type_name,
                                 "--output", output], capture_output=True, text=True)
        made = {}
        if os.path.isdir(output):
            for name in os.listdir(output):
                with open(os.path.join(output, name), encoding="utf-8") as handle:
                    made[name] = handle.read()
        return result.returncode, result.stderr, made


class GeneratorTest(unittest.TestCase):
    def test_a_catalog_gives_a_record_with_one_instance_per_language(self):
        german = {"title": "Einstellungen\u2026", "countFormat": "%d von %d", "pairFormat": "%2$@ und %1$@"}
        code, error, made = run({"en-US.json": ENGLISH, "de.json": german, "format-fields.txt": FORMATS})
        self.assertEqual(code, 0, error)
        self.assertEqual(sorted(made), ["Demo.cpp", "Demo.h"])
        header, source = made["Demo.h"], made["Demo.cpp"]
        # Fields in the English file's order.
        self.assertLess(header.index("QString title;"), header.index("QString countFormat;"))
        self.assertLess(header.index("QString countFormat;"), header.index("QString pairFormat;"))
        self.assertIn("static const Demo& enUS();", header)
        self.assertIn("static const Demo& de();", header)
        self.assertIn('.title = QStringLiteral(u"Settings\\u2026")', source)
        self.assertIn("case AppLanguage::de:", source)
        # The field table marks exactly the listed format texts.
        self.assertIn("static const std::array<Field, 3>& fields();", header)
        self.assertIn('{"title", &Demo::title, false, false},', source)
        self.assertIn('{"countFormat", &Demo::countFormat, true, false},', source)
        self.assertIn('{"pairFormat", &Demo::pairFormat, true, false},', source)
        # Positions that hand-written code can check at compile time.
        self.assertIn("static constexpr std::size_t countFormat = 1;", header)
        self.assertIn("static constexpr std::size_t fieldCount = 3;", header)

    def test_a_language_with_some_texts_is_kept_but_not_offered(self):
        code, error, made = run({"en-US.json": ENGLISH, "format-fields.txt": FORMATS,
                                 "fr.json": {"countFormat": "%d sur %d"}})
        self.assertEqual(code, 0, error)
        header, source = made["Demo.h"], made["Demo.cpp"]
        self.assertNotIn("static const Demo& fr();", header)
        self.assertNotIn("case AppLanguage::fr:\n        return true", source)
        # The translation written so far stays reachable for checks, the rest of the record null.
        self.assertIn("case AppLanguage::fr: {", source)
        self.assertIn('.countFormat = QStringLiteral(u"%d sur %d"),', source)
        self.assertIn(".title = QString(),", source)

    def test_a_language_can_take_the_texts_of_another(self):
        taiwan = {"title": "\u8a2d\u5b9a\u2026", "countFormat": "%d / %d", "pairFormat": "%@ \u8207 %@"}
        rule = "zh-HK = zh-TW\n    pairFormat\n"
        code, error, made = run({"en-US.json": ENGLISH, "format-fields.txt": FORMATS, "zh-TW.json": taiwan,
                                 "zh-HK.json": {"pairFormat": "%@ \u53ca %@"}, "shared-texts.txt": rule})
        self.assertEqual(code, 0, error)
        source = made["Demo.cpp"]
        hong_kong = source[source.index("Demo::zhHK()"):]
        hong_kong = hong_kong[:hong_kong.index("return record;")]
        self.assertIn('.title = QStringLiteral(u"\\u8A2D\\u5B9A\\u2026")', hong_kong)
        self.assertIn('.pairFormat = QStringLiteral(u"%@ \\u53CA %@")', hong_kong)
        # With no text of its own, a language is the other language's record.
        code, error, made = run({"en-US.json": ENGLISH, "format-fields.txt": FORMATS, "zh-TW.json": taiwan,
                                 "shared-texts.txt": "zh-HK = zh-TW\n"})
        self.assertEqual(code, 0, error)
        self.assertIn("const Demo& Demo::zhHK() {\n    return zhTW();\n}", made["Demo.cpp"])

    def test_listed_plain_texts_may_hold_percent_tokens(self):
        code, error, made = run({"en-US.json": {"caption": "Uses %y-%mo and %d"}, "verbatim-fields.txt": "caption\n"})
        self.assertEqual(code, 0, error)
        self.assertIn('{"caption", &Demo::caption, false, true},', made["Demo.cpp"])

    def test_a_field_named_like_a_keyword_gets_an_underscore(self):
        code, error, made = run({"en-US.json": {"delete": "Delete item"}})
        self.assertEqual(code, 0, error)
        self.assertIn("QString delete_;", made["Demo.h"])
        self.assertIn('{"delete", &Demo::delete_, false, false},', made["Demo.cpp"])

    def test_texts_are_written_as_exact_literals(self):
        code, error, made = run({"en-US.json": {"a": 'Say "hi"\\now', "b": "line\nbreak", "c": "\U0001F600",
                                                "d": "Reset to 100%"}})
        self.assertEqual(code, 0, error)
        source = made["Demo.cpp"]
        self.assertIn('QStringLiteral(u"Say \\"hi\\"\\\\now")', source)
        self.assertIn('QStringLiteral(u"line\\nbreak")', source)
        self.assertIn('QStringLiteral(u"\\U0001F600")', source)

    def test_faulty_catalogs_stop_the_build(self):
        plain = {"title": "Settings\u2026"}
        cases = [
            ("a placeholder in a text not listed as a format", {"en-US.json": ENGLISH},
             "en-US.json: countFormat holds a placeholder but is not listed in format-fields.txt"),
            ("a doubled percent sign in a plain text", {"en-US.json": {"a": "100%% sure"}},
             "a holds a placeholder but is not listed"),
            ("a placeholder slipped into a translation", {"en-US.json": plain, "fr.json": {"title": "R\u00e9glages %@"}},
             "fr.json: title holds a placeholder"),
            ("a listed format without a placeholder",
             {"en-US.json": dict(plain, countFormat="many"), "format-fields.txt": "countFormat\n"},
             "countFormat is listed in format-fields.txt but holds no placeholder"),
            ("an unknown field in the list", {"en-US.json": plain, "format-fields.txt": "title\nnothing\n"},
             "line 2: 'nothing' is no field"),
            ("a field listed twice", {"en-US.json": ENGLISH, "format-fields.txt": FORMATS + "countFormat\n"},
             "'countFormat' is listed twice"),
            ("no English", {"de.json": ENGLISH}, "en-US.json: missing"),
            ("not JSON", {"en-US.json": "{"}, "en-US.json: not JSON"),
            ("not an object", {"en-US.json": "[]"}, "one object"),
            ("a field twice", {"en-US.json": '{"a": "x", "a": "y"}'}, "'a' is given twice"),
            ("an empty text", {"en-US.json": {"a": ""}}, "'a' is empty"),
            ("a number for a text", {"en-US.json": {"a": 3}}, "'a' is not a text"),
            ("a name the record uses", {"en-US.json": {"fields": "x"}}, "cannot be a field name"),
            ("a name ending in an underscore", {"en-US.json": {"delete_": "x"}}, "cannot be a field name"),
            ("a badly named file", {"en-US.json": ENGLISH, "German.json": ENGLISH}, "German.json: not named"),
            ("a shared text given twice", {"en-US.json": plain, "zh-TW.json": plain, "zh-HK.json": plain,
                                           "shared-texts.txt": "zh-HK = zh-TW\n"},
             "zh-HK.json: gives title, which it takes from zh-TW"),
            ("languages taking each other's texts", {"en-US.json": plain,
                                                     "shared-texts.txt": "zh-HK = zh-TW\nzh-TW = zh-HK\n"},
             "goes round in a circle"),
            ("an unknown field in a rule", {"en-US.json": plain, "shared-texts.txt": "zh-HK = zh-TW\n    nothing\n"},
             "'nothing' is no field"),
            ("a field before any rule", {"en-US.json": plain, "shared-texts.txt": "    title\n"},
             "a field before any"),
            ("English taking texts", {"en-US.json": plain, "shared-texts.txt": "en-US = de\n"},
             "takes texts from no language"),
            ("a verbatim format", {"en-US.json": ENGLISH, "format-fields.txt": FORMATS,
                                   "verbatim-fields.txt": "countFormat\n"},
             "countFormat is a format text"),
            ("an unknown field", {"en-US.json": ENGLISH, "fr.json": dict(ENGLISH, extra="x"), "format-fields.txt": FORMATS},
             "does not have: extra"),
            ("other arguments", {"en-US.json": ENGLISH, "fr.json": dict(ENGLISH, countFormat="%@ sur %d"),
                                 "format-fields.txt": FORMATS},
             "fr.json: countFormat does not take the arguments"),
            ("an argument used two ways", {"en-US.json": {"a": "%1$@ %1$d"}, "format-fields.txt": "a\n"},
             "as text and as integer"),
        ]
        for name, files, message in cases:
            with self.subTest(name):
                code, error, made = run(files)
                self.assertNotEqual(code, 0)
                self.assertIn(message, error)
                self.assertEqual(made, {})

    def test_a_bad_type_name_is_refused(self):
        code, error, _ = run({"en-US.json": ENGLISH, "format-fields.txt": FORMATS}, type_name="lower")
        self.assertNotEqual(code, 0)
        self.assertIn("not a type name", error)


if __name__ == "__main__":
    unittest.main()
