-- The pair table as shipped. The open form reads the fields by position, so
-- the order of the first fourteen columns is part of the format; the key the
-- store needs comes after them, then PersonB's own birthplace (empty while
-- PersonB shares PersonA's), PersonB's zone and summer time as used, and the
-- IANA time zone of each person's place and the calendar each birth date was
-- typed in with the Hijri date as typed, which the program reads by name. Numbers are kept as the text the program wrote
-- ("." as decimal point), birth moments as "yyyy-MM-dd HH:mm:ss", photos as
-- the bytes of the chosen picture file.
CREATE TABLE "InfoPersn" (
    "إسم الطالب" VARCHAR(50),
    "إسم المطلوب" VARCHAR(50),
    "بلد الطالب" VARCHAR(255),
    "معلومات عن الطالب" TEXT,
    "معلومات عن المطلوب" TEXT,
    "تحليل هيئة الطالب" TEXT,
    "تاريخ ميلاد الطالب" DATETIME,
    "تاريخ ميلاد المطلوب" DATETIME,
    "طول بلد الطالب" VARCHAR(50),
    "عرض بلد الطالب" VARCHAR(50),
    "تعديل الوقت الصيفي" VARCHAR(50),
    "النطاق الزمني" VARCHAR(50),
    "صورة الطالب" BLOB,
    "صورة المطلوب" BLOB,
    "رقم السجل" INTEGER PRIMARY KEY,
    "بلد المطلوب" TEXT,
    "طول بلد المطلوب" TEXT,
    "عرض بلد المطلوب" TEXT,
    "النطاق الزمني للمطلوب" TEXT,
    "تعديل الوقت الصيفي للمطلوب" TEXT,
    "المنطقة الزمنية الدولية للطالب" TEXT,
    "المنطقة الزمنية الدولية للمطلوب" TEXT,
    "تقويم ميلاد الطالب" TEXT,
    "تقويم ميلاد المطلوب" TEXT,
    "التاريخ الهجري للطالب" TEXT,
    "التاريخ الهجري للمطلوب" TEXT,
    "جنس الطالب" TEXT,
    "جنس المطلوب" TEXT
);

-- One sample pair, so that the table is never empty (the last record is never deleted).
INSERT INTO "InfoPersn" (
    "إسم الطالب", "إسم المطلوب", "بلد الطالب",
    "معلومات عن الطالب", "معلومات عن المطلوب", "تحليل هيئة الطالب",
    "تاريخ ميلاد الطالب", "تاريخ ميلاد المطلوب",
    "طول بلد الطالب", "عرض بلد الطالب", "تعديل الوقت الصيفي", "النطاق الزمني"
) VALUES (
    'أحمد', 'سلمى', 'خنيفرة - المغرب',
    'مثال محفوظ مع البرنامج: افتحه بزر فتح هيئة ثم احسبه من جديد.', 'يمكن إضافة صورة و ملاحظات لكل شخص.', '',
    '1980-07-26 02:54:00', '1974-08-08 02:30:00',
    '-5.63', '32.93', '0', '0'
);
